#pragma once

#include "velto/engine/export.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace velto::engine {

class EncodableValue;

// The value ordering: first by kind (null < bool < int32 < int64 < double < string < bytes <
// list < map), then by content, so string keys sort byte-wise ("icon" < "id" < "label").
struct VELTO_ENGINE_EXPORT EncodableValueLess {
    bool operator()(const EncodableValue &a, const EncodableValue &b) const;
};

using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::map<EncodableValue, EncodableValue, EncodableValueLess>;
using EncodableBytes = std::vector<std::uint8_t>;

using EncodableVariant = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double,
                                      std::string, EncodableBytes, EncodableList, EncodableMap>;

// A value that crosses a channel. A plain variant: compare, copy and move as values.
class VELTO_ENGINE_EXPORT EncodableValue : public EncodableVariant {
public:
    using EncodableVariant::EncodableVariant;
    using EncodableVariant::operator=;

    EncodableValue() = default;
    // A C string would otherwise convert to bool.
    EncodableValue(const char *text) : EncodableVariant(std::string(text)) { }
    EncodableValue &operator=(const char *text)
    {
        EncodableVariant::operator=(std::string(text));
        return *this;
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(*this); }

    template<typename T> const T *getIf() const
    {
        return std::get_if<T>(static_cast<const EncodableVariant *>(this));
    }
    template<typename T> T *getIf()
    {
        return std::get_if<T>(static_cast<EncodableVariant *>(this));
    }

    // The integer value of an int32 or int64; 0 for anything else.
    std::int64_t longValue() const;

    // A readable form for logs and error messages ("{id: a, label: b}").
    std::string toDebugString() const;

    const EncodableVariant &variant() const { return *this; }
};

// Negative, zero or positive as a is ordered before, equal to or after b.
VELTO_ENGINE_EXPORT int compare(const EncodableValue &a, const EncodableValue &b);
inline bool operator<(const EncodableValue &a, const EncodableValue &b)
{
    return compare(a, b) < 0;
}
inline bool operator==(const EncodableValue &a, const EncodableValue &b)
{
    return compare(a, b) == 0;
}
inline bool operator!=(const EncodableValue &a, const EncodableValue &b)
{
    return compare(a, b) != 0;
}

// Looks up a string key in a map value; null when the value is no map or has no such key.
VELTO_ENGINE_EXPORT const EncodableValue *findKey(const EncodableValue &map,
                                                  const std::string &key);

} // namespace velto::engine
