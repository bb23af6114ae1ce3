#pragma once
// While a batch is open, components added to active objects (and objects activated) do not wake at once;
// when the outermost batch closes they wake in the order they were added. Scene factories and template
// instantiation build whole trees this way, so every Awake sees the complete tree.

namespace engine {

class ActivationBatch {
public:
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
};

}  // namespace engine
