/*
 * Turns encodable values, method calls and reply envelopes into a compact tagged byte form and
 * back. Writer appends to one buffer: a tag byte, then any size or payload, recursing for lists
 * and maps. Reader walks the same layout with a single position and checks each length against the
 * remaining input before using it. Its first error sticks, so the decode functions can ignore a
 * failed read and let finish turn the reader's state into either an error or the value. Writer and
 * Reader must change together, as each spells out the layout on its own.
 */
#include "velto/engine/standard_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace velto::engine {

namespace {

// These numbers are the wire format: Writer puts one in front of each value and Reader switches on
// it, so changing one changes what already encoded bytes mean. A number without a name here, such
// as 5, ends in Reader's default case and fails the decode.
enum Tag : std::uint8_t {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kDouble = 6,
    kString = 7,
    kBytes = 8,
    kList = 12,
    kMap = 13,
};

class Writer {
public:
    EncodableBytes bytes;

    void byte(std::uint8_t b) { bytes.push_back(b); }
    // Writes seven bits per byte, lowest group first, with the top bit set while more follow. For
    // 300 the low group is 0x2c, sent as 0xac, and the remaining 2 ends it, giving ac 02. The loop
    // tests at its end so that 0 still produces one byte.
    void size(std::uint64_t n)
    {
        do {
            std::uint8_t b = n & 0x7f;
            n >>= 7;
            byte(n ? (b | 0x80) : b);
        } while (n);
    }
    // The lowest byte goes out first, so an int32 of 1 becomes 01 00 00 00. T may be at most eight
    // bytes wide, or the copy would overrun raw.
    template<typename T> void fixed(T value)
    {
        std::uint64_t raw = 0;
        std::memcpy(&raw, &value, sizeof(T));
        for (std::size_t i = 0; i < sizeof(T); ++i)
            byte(static_cast<std::uint8_t>(raw >> (8 * i)));
    }
    void raw(const void *data, std::size_t n)
    {
        const auto *p = static_cast<const std::uint8_t *>(data);
        bytes.insert(bytes.end(), p, p + n);
    }

    void value(const EncodableValue &v)
    {
        // The chain of branches has no final else: a variant type without a branch would compile
        // and write nothing, not even a tag. A new type needs a branch here, a tag and a case in
        // Reader.
        std::visit(
                [this](const auto &x) {
                    using T = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<T, std::monostate>) {
                        byte(kNull);
                    } else if constexpr (std::is_same_v<T, bool>) {
                        byte(x ? kTrue : kFalse);
                    } else if constexpr (std::is_same_v<T, std::int32_t>) {
                        byte(kInt32);
                        fixed(x);
                    } else if constexpr (std::is_same_v<T, std::int64_t>) {
                        byte(kInt64);
                        fixed(x);
                    } else if constexpr (std::is_same_v<T, double>) {
                        byte(kDouble);
                        fixed(x);
                    } else if constexpr (std::is_same_v<T, std::string>) {
                        byte(kString);
                        // The size counts bytes, not characters.
                        size(x.size());
                        raw(x.data(), x.size());
                    } else if constexpr (std::is_same_v<T, EncodableBytes>) {
                        byte(kBytes);
                        size(x.size());
                        raw(x.data(), x.size());
                    } else if constexpr (std::is_same_v<T, EncodableList>) {
                        byte(kList);
                        size(x.size());
                        for (const auto &e : x)
                            value(e);
                    } else if constexpr (std::is_same_v<T, EncodableMap>) {
                        byte(kMap);
                        size(x.size());
                        for (const auto &[k, e] : x) {
                            value(k);
                            value(e);
                        }
                    }
                },
                v.variant());
    }
};

// Points into the caller's bytes instead of copying them, so they must outlive the reader. m_pos
// never passes m_size, which keeps m_size - m_pos from wrapping around.
class Reader {
public:
    Reader(const EncodableBytes &bytes) : m_data(bytes.data()), m_size(bytes.size()) { }

    bool atEnd() const { return m_pos == m_size; }
    const std::string &error() const { return m_error; }
    bool failed() const { return !m_error.empty(); }

    // Returns false so that callers can fail and return in one statement. Only the first error is
    // kept, with the position reached by then: the single byte 9 as input gives "unknown type tag
    // 9 at byte 1", since the tag has already been consumed.
    bool fail(std::string what)
    {
        if (m_error.empty())
            m_error = std::move(what) + " at byte " + std::to_string(m_pos);
        return false;
    }

    bool byte(std::uint8_t &out)
    {
        if (m_pos >= m_size)
            return fail("truncated input");
        out = m_data[m_pos++];
        return true;
    }

    bool size(std::uint64_t &out)
    {
        out = 0;
        // Five groups of seven bits hold up to 35 bits, more than the 32 allowed, hence the range
        // check inside: a fifth byte of 0x10 adds 2^32 and is refused. A fifth byte with its top
        // bit set ends the loop and fails as well.
        for (int shift = 0; shift < 35; shift += 7) {
            std::uint8_t b = 0;
            if (!byte(b))
                return false;
            out |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) {
                // A final zero group after the first byte adds nothing: the encoder never writes
                // it, and accepting it would give one value two encodings.
                if (shift > 0 && b == 0)
                    return fail("size not in its shortest form");
                if (out > std::numeric_limits<std::uint32_t>::max())
                    return fail("size out of range");
                return true;
            }
        }
        return fail("size out of range");
    }

    template<typename T> bool fixed(T &out)
    {
        // Nothing is consumed when the input is too short, so the error names the position where
        // the number starts.
        if (m_size - m_pos < sizeof(T))
            return fail("truncated input");
        std::uint64_t raw = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            raw |= std::uint64_t(m_data[m_pos + i]) << (8 * i);
        m_pos += sizeof(T);
        std::memcpy(&out, &raw, sizeof(T));
        return true;
    }

    // A size of elements, each taking at least one byte, cannot exceed what remains.
    bool count(std::uint64_t &out, std::uint64_t minBytesEach)
    {
        if (!size(out))
            return false;
        // The division rounds down: with 5 bytes left and 2 needed per map entry, a count of 2
        // passes and 3 fails.
        if (out > (m_size - m_pos) / minBytesEach)
            return fail("length exceeds input");
        return true;
    }

    // Reads one value, calling itself for list elements and map entries. out is assigned only once
    // the value has been read in full, so a false return leaves it as it was.
    bool value(EncodableValue &out, int depth)
    {
        // A top-level value has depth 0 and each enclosing list or map adds one, so a value at
        // exactly kMaxDepth is still read. The limit bounds the recursion, and so the stack that
        // deeply nested input can use.
        if (depth > StandardCodec::kMaxDepth)
            return fail("nesting too deep");
        std::uint8_t tag = 0;
        if (!byte(tag))
            return false;
        switch (tag) {
        case kNull:
            out = EncodableValue();
            return true;
        case kTrue:
            out = true;
            return true;
        case kFalse:
            out = false;
            return true;
        case kInt32: {
            std::int32_t v = 0;
            if (!fixed(v))
                return false;
            out = v;
            return true;
        }
        case kInt64: {
            std::int64_t v = 0;
            if (!fixed(v))
                return false;
            out = v;
            return true;
        }
        case kDouble: {
            double v = 0;
            if (!fixed(v))
                return false;
            out = v;
            return true;
        }
        case kString: {
            std::uint64_t n = 0;
            if (!count(n, 1))
                return false;
            // count has made sure that n bytes remain, so the copied range stays inside the input.
            out = std::string(reinterpret_cast<const char *>(m_data + m_pos), n);
            m_pos += n;
            return true;
        }
        case kBytes: {
            std::uint64_t n = 0;
            if (!count(n, 1))
                return false;
            out = EncodableBytes(m_data + m_pos, m_data + m_pos + n);
            m_pos += n;
            return true;
        }
        case kList: {
            std::uint64_t n = 0;
            if (!count(n, 1))
                return false;
            EncodableList list;
            // Each element needs one byte of input but a whole value of memory: reserving the
            // claimed count would let a short message claim gigabytes. Reserve only what the
            // remaining bytes would fill at the same size; a longer list grows as it is read.
            list.reserve(std::min<std::uint64_t>(n, (m_size - m_pos) / sizeof(EncodableValue)));
            for (std::uint64_t i = 0; i < n; ++i) {
                EncodableValue e;
                if (!value(e, depth + 1))
                    return false;
                list.push_back(std::move(e));
            }
            out = std::move(list);
            return true;
        }
        case kMap: {
            std::uint64_t n = 0;
            // An entry takes at least two bytes: a tag for the key and a tag for the value.
            if (!count(n, 2))
                return false;
            EncodableMap map;
            for (std::uint64_t i = 0; i < n; ++i) {
                EncodableValue k;
                EncodableValue e;
                if (!value(k, depth + 1) || !value(e, depth + 1))
                    return false;
                // Keys come in strictly ascending order, as the encoder writes a map: a repeated
                // or out-of-order key would decode to a map that encodes to other bytes.
                if (!map.empty() && !(map.rbegin()->first < k))
                    return fail("map keys out of order");
                // The check above makes k the greatest key so far, so the end is the right hint
                // and the insert needs no search.
                map.emplace_hint(map.end(), std::move(k), std::move(e));
            }
            out = std::move(map);
            return true;
        }
        default:
            return fail("unknown type tag " + std::to_string(tag));
        }
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    std::string m_error;
};

// The reader's own error goes first, because a failed read often stops short of the end and would
// otherwise be reported as trailing bytes. Input left after a complete value is an error too: for
// decodeValue, 00 00 is a null and one byte too many.
template<typename T> Decoded<T> finish(Reader &reader, T value)
{
    if (reader.failed())
        return DecodeError {reader.error()};
    if (!reader.atEnd())
        return DecodeError {"trailing bytes after the message"};
    return value;
}

} // namespace

EncodableBytes StandardCodec::encodeValue(const EncodableValue &value)
{
    Writer w;
    w.value(value);
    // A member of a local variable is not moved on return by itself; without std::move the buffer
    // would be copied.
    return std::move(w.bytes);
}

Decoded<EncodableValue> StandardCodec::decodeValue(const EncodableBytes &bytes)
{
    Reader r(bytes);
    EncodableValue v;
    r.value(v, 0);
    return finish(r, std::move(v));
}

// Name and arguments follow each other with no count or separator. Null arguments still take their
// one tag byte, and decodeMethodCall fails on input that ends after the name.
EncodableBytes StandardCodec::encodeMethodCall(const MethodCall &call)
{
    Writer w;
    w.value(EncodableValue(call.method));
    w.value(call.arguments);
    return std::move(w.bytes);
}

Decoded<MethodCall> StandardCodec::decodeMethodCall(const EncodableBytes &bytes)
{
    Reader r(bytes);
    EncodableValue method;
    MethodCall call;
    if (r.value(method, 0)) {
        if (const auto *name = method.getIf<std::string>()) {
            call.method = *name;
            r.value(call.arguments, 0);
        } else {
            r.fail("method name is not a string");
        }
    }
    return finish(r, std::move(call));
}

// The leading byte is the envelope kind, not a value tag: a null result is 00 00, where the first
// 0 means success and the second is kNull.
EncodableBytes StandardCodec::encodeSuccessEnvelope(const EncodableValue &result)
{
    Writer w;
    w.byte(0);
    w.value(result);
    return std::move(w.bytes);
}

EncodableBytes StandardCodec::encodeErrorEnvelope(const MethodError &error)
{
    Writer w;
    w.byte(1);
    w.value(EncodableValue(error.code));
    // An absent message is written as null to hold its place, since the decoder tells code,
    // message and details apart by order alone.
    w.value(error.message ? EncodableValue(*error.message) : EncodableValue());
    w.value(error.details);
    return std::move(w.bytes);
}

Decoded<MethodReply> StandardCodec::decodeEnvelope(const EncodableBytes &bytes)
{
    Reader r(bytes);
    std::uint8_t kind = 0;
    MethodReply reply;
    if (r.byte(kind)) {
        if (kind == 0) {
            EncodableValue v;
            r.value(v, 0);
            reply = std::move(v);
        } else if (kind == 1) {
            EncodableValue code;
            EncodableValue message;
            MethodError error;
            // All three values are read before their types are checked, so truncated input is
            // reported ahead of a wrong type.
            if (r.value(code, 0) && r.value(message, 0) && r.value(error.details, 0)) {
                const auto *c = code.getIf<std::string>();
                const auto *m = message.getIf<std::string>();
                if (!c)
                    r.fail("error code is not a string");
                else if (!m && !message.isNull())
                    r.fail("error message is neither a string nor null");
                else {
                    error.code = *c;
                    if (m)
                        error.message = *m;
                    reply = std::move(error);
                }
            }
        } else {
            r.fail("unknown envelope kind");
        }
    }
    return finish(r, std::move(reply));
}

} // namespace velto::engine
