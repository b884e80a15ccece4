#pragma once

#include "velto/engine/encodable_value.h"
#include "velto/engine/export.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace velto::engine {

// Our binary format of values, method calls and reply envelopes.
//
// value    := tag payload
//   tag 0 null | 1 true | 2 false | 3 int32 (4 bytes LE) | 4 int64 (8 bytes LE)
//   | 6 double (8 bytes LE) | 7 string (size, UTF-8 bytes) | 8 bytes (size, bytes)
//   | 12 list (size, values) | 13 map (size, key value pairs)
// size     := unsigned LEB128, at most 2^32 - 1
// call     := value(string method) value(arguments)
// envelope := 0 value(result) | 1 value(string code) value(message: string or null) value(details)
//
// Decoding never trusts the input: every size is checked against the bytes that remain and the
// nesting depth is bounded, so truncated or hostile input gives an error, never a crash, and
// memory set aside ahead of reading is bounded by the input's own length. Every value has one
// encoding: sizes in their shortest form, map keys strictly ascending in the value ordering.
// Decoding accepts nothing else, so bytes that decode re-encode to the same bytes.

struct MethodCall {
    std::string method;
    EncodableValue arguments;
};

struct MethodError {
    std::string code;
    std::optional<std::string> message;
    EncodableValue details;
};

// The outcome of a reply: the value of a success, or the error.
using MethodReply = std::variant<EncodableValue, MethodError>;

struct DecodeError {
    std::string what;
};

template<typename T> using Decoded = std::variant<T, DecodeError>;

class VELTO_ENGINE_EXPORT StandardCodec {
public:
    static constexpr int kMaxDepth = 256;

    static EncodableBytes encodeValue(const EncodableValue &value);
    static Decoded<EncodableValue> decodeValue(const EncodableBytes &bytes);

    static EncodableBytes encodeMethodCall(const MethodCall &call);
    static Decoded<MethodCall> decodeMethodCall(const EncodableBytes &bytes);

    static EncodableBytes encodeSuccessEnvelope(const EncodableValue &result);
    static EncodableBytes encodeErrorEnvelope(const MethodError &error);
    static Decoded<MethodReply> decodeEnvelope(const EncodableBytes &bytes);
};

} // namespace velto::engine
