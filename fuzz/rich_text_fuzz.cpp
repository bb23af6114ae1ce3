// Rich text: the tags of labels, whose texts come from text tables, replies and players' names.
#include "engine/ui/widgets/rich_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    const std::string_view text = fuzz_support::Text(data, size);
    (void)engine::ui::ParseRichText(text);
    (void)engine::ui::VisibleText(text);
    return 0;
}
