// Asset files as the store reads them: data and template JSON, and picture headers (PNG, JPG) with
// their nine-slice sidecar. The first byte picks the kind, the rest is the file.
#include <algorithm>

#include "engine/io/assets.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    if (size == 0) return 0;
    engine::AssetStore store("/nonexistent");  // frees what it made when it goes
    const std::string_view key = "/fuzz";     // a key no resource path can be
    const std::string_view bytes = fuzz_support::Text(data + 1, size - 1);
    switch (data[0] % 5) {
        case 0: store.LoadFromBytes(key, engine::AssetKind::Data, ".json", bytes); break;
        case 1: store.LoadFromBytes(key, engine::AssetKind::Template, ".json", bytes); break;
        case 2: store.LoadFromBytes(key, engine::AssetKind::Sprite, ".png", bytes); break;
        case 3: store.LoadFromBytes(key, engine::AssetKind::Sprite, ".jpg", bytes); break;
        default: {
            // A picture with its sidecar: two bytes of the sidecar's length, the sidecar, the picture.
            if (bytes.size() < 2) break;
            const size_t length = std::min<size_t>(size_t(uint8_t(bytes[0])) << 8 | uint8_t(bytes[1]), bytes.size() - 2);
            const std::string_view sidecar = bytes.substr(2, length);
            store.LoadFromBytes(key, engine::AssetKind::Sprite, ".png", bytes.substr(2 + length), {}, sidecar);
        }
    }
    return 0;
}
