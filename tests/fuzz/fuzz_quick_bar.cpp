// QuickBar::fromJson on arbitrary JSON text: a bar it accepts, written with toJson and read
// again, is the same bar. A member of the wrong type is refused with std::runtime_error; any
// other exception escapes and counts as a crash.

#include "fuzz_support.h"

#include "common/records.h"

#include <stdexcept>

using json = nlohmann::ordered_json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const json value = json::parse(data, data + size, nullptr, false);
    if (value.is_discarded())
        return 0;
    std::optional<QuickBar> bar;
    try {
        bar = QuickBar::fromJson(value);
    } catch (const std::runtime_error &) {
        return 0;
    }
    if (!bar)
        return 0;
    const std::string text = bar->toJson().dump();
    const json again = json::parse(text, nullptr, false);
    FUZZ_CHECK(!again.is_discarded(), "the written bar is JSON");
    const std::optional<QuickBar> reread = QuickBar::fromJson(again);
    FUZZ_CHECK(reread.has_value(), "the written bar is read back");
    FUZZ_CHECK(*reread == *bar, "the bar read back equals the bar written");
    FUZZ_CHECK(reread->toJson().dump() == text, "writing is stable");
    return 0;
}
