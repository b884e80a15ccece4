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

// A value that crosses a channel. It holds its content in a variant (not derived from one, so
// that the standard library's variant comparisons never compete with the value ordering).
class VELTO_ENGINE_EXPORT EncodableValue {
public:
    EncodableValue() = default;
    EncodableValue(bool v) : m_value(v) { }
    EncodableValue(std::int32_t v) : m_value(v) { }
    EncodableValue(std::int64_t v) : m_value(v) { }
    EncodableValue(double v) : m_value(v) { }
    EncodableValue(std::string v) : m_value(std::move(v)) { }
    // A C string would otherwise convert to bool.
    EncodableValue(const char *text) : m_value(std::string(text)) { }
    EncodableValue(EncodableBytes v) : m_value(std::move(v)) { }
    EncodableValue(EncodableList v) : m_value(std::move(v)) { }
    EncodableValue(EncodableMap v) : m_value(std::move(v)) { }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    std::size_t index() const { return m_value.index(); }

    template<typename T> bool holds() const { return std::holds_alternative<T>(m_value); }
    template<typename T> const T *getIf() const { return std::get_if<T>(&m_value); }
    template<typename T> T *getIf() { return std::get_if<T>(&m_value); }

    // The integer value of an int32 or int64; 0 for anything else.
    std::int64_t longValue() const;

    // A readable form for logs and error messages ("{id: a, label: b}").
    std::string toDebugString() const;

    const EncodableVariant &variant() const { return m_value; }
    EncodableVariant &variant() { return m_value; }

private:
    EncodableVariant m_value;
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
