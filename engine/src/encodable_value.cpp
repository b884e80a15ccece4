/*
 * Gives the variant type behind channel messages its integer reading, debug text, ordering and key
 * lookup. The text and the ordering both visit the variant and recurse through lists and maps.
 * compare() is the basis of EncodableValueLess, so a change to it changes the order of anything
 * sorted with that comparator.
 */
#include "velto/engine/encodable_value.h"

#include <sstream>

namespace velto::engine {

// Widens either integer width to 64 bits. Other types give 0, so a caller who must tell them from
// a stored 0 has to check the type first.
std::int64_t EncodableValue::longValue() const
{
    if (const auto *v = getIf<std::int32_t>())
        return *v;
    if (const auto *v = getIf<std::int64_t>())
        return *v;
    return 0;
}

namespace {

// Recurses into containers: a map from "a" to the list 1, null prints as {a: [1, null]}.
void describe(std::ostringstream &out, const EncodableValue &value)
{
    std::visit(
            [&out](const auto &v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    out << "null";
                } else if constexpr (std::is_same_v<T, bool>) {
                    out << (v ? "true" : "false");
                } else if constexpr (std::is_same_v<T, EncodableBytes>) {
                    // Prints the size instead of the content, which keeps large payloads out of
                    // messages.
                    out << "<" << v.size() << " bytes>";
                } else if constexpr (std::is_same_v<T, EncodableList>) {
                    out << '[';
                    bool first = true;
                    for (const auto &e : v) {
                        out << (first ? "" : ", ");
                        first = false;
                        describe(out, e);
                    }
                    out << ']';
                } else if constexpr (std::is_same_v<T, EncodableMap>) {
                    out << '{';
                    bool first = true;
                    for (const auto &[k, e] : v) {
                        out << (first ? "" : ", ");
                        first = false;
                        describe(out, k);
                        out << ": ";
                        describe(out, e);
                    }
                    out << '}';
                } else {
                    // Takes the remaining types, so a type added to the variant needs a stream
                    // operator or a branch above. Text is printed without quotes.
                    out << v;
                }
            },
            value.variant());
}

} // namespace

std::string EncodableValue::toDebugString() const
{
    std::ostringstream out;
    describe(out, *this);
    return out.str();
}

namespace {

// Needs nothing but operator< and returns -1, 0 or 1.
template<typename T> int three(const T &x, const T &y)
{
    return x < y ? -1 : (y < x ? 1 : 0);
}

template<typename Range, typename Compare>
int lexicographic(const Range &x, const Range &y, Compare cmp)
{
    auto i = x.begin();
    auto j = y.begin();
    for (; i != x.end() && j != y.end(); ++i, ++j) {
        if (int c = cmp(*i, *j))
            return c;
    }
    // Reached when one range is a prefix of the other, and the shorter sorts first: 1, 2 against
    // 1, 2, 0 compares sizes 2 and 3 and gives -1.
    return three(x.size(), y.size());
}

} // namespace

int compare(const EncodableValue &a, const EncodableValue &b)
{
    // Different types are ordered by their place in the variant, never by value, so a 32-bit 5 and
    // a 64-bit 5 are different keys.
    if (a.index() != b.index())
        return three(a.index(), b.index());
    return std::visit(
            [&b](const auto &x) -> int {
                using T = std::decay_t<decltype(x)>;
                // The equal indexes checked above guarantee that this pointer is not null.
                const T &y = *b.getIf<T>();
                if constexpr (std::is_same_v<T, std::monostate>) {
                    return 0;
                } else if constexpr (std::is_same_v<T, EncodableList>) {
                    return lexicographic(
                            x, y, [](const auto &p, const auto &q) { return compare(p, q); });
                } else if constexpr (std::is_same_v<T, EncodableMap>) {
                    // Entries are compared in map order, key first, and values count only when the
                    // keys are equal.
                    return lexicographic(x, y, [](const auto &p, const auto &q) {
                        if (int c = compare(p.first, q.first))
                            return c;
                        return compare(p.second, q.second);
                    });
                } else {
                    return three(x, y);
                }
            },
            a.variant());
}

bool EncodableValueLess::operator()(const EncodableValue &a, const EncodableValue &b) const
{
    return compare(a, b) < 0;
}

// Returns null when the value is no map or lacks the key. A key stored with a null value still
// gives a pointer. The pointer refers into the map and lasts only as long as that entry.
const EncodableValue *findKey(const EncodableValue &map, const std::string &key)
{
    const auto *m = map.getIf<EncodableMap>();
    if (!m)
        return nullptr;
    auto it = m->find(EncodableValue(key));
    return it == m->end() ? nullptr : &it->second;
}

} // namespace velto::engine
