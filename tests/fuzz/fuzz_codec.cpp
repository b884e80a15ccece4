// The standard codec's decoders on arbitrary bytes: each either refuses the bytes with a reason
// or gives a value that encodes back to exactly the same bytes.

#include "fuzz_support.h"

#include <velto/engine/standard_codec.h>

using namespace velto::engine;

namespace {

template<typename T, typename Encode>
void checkRoundTrip(const EncodableBytes &bytes, const Decoded<T> &decoded, Encode encode,
                    const char *what)
{
    if (const auto *error = std::get_if<DecodeError>(&decoded)) {
        FUZZ_CHECK(!error->what.empty(), what);
        return;
    }
    FUZZ_CHECK(encode(std::get<T>(decoded)) == bytes, what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const EncodableBytes bytes(data, data + size);
    checkRoundTrip(bytes, StandardCodec::decodeValue(bytes), StandardCodec::encodeValue, "value");
    checkRoundTrip(bytes, StandardCodec::decodeMethodCall(bytes), StandardCodec::encodeMethodCall,
                   "method call");
    checkRoundTrip(
            bytes, StandardCodec::decodeEnvelope(bytes),
            [](const MethodReply &reply) {
                if (const auto *error = std::get_if<MethodError>(&reply))
                    return StandardCodec::encodeErrorEnvelope(*error);
                return StandardCodec::encodeSuccessEnvelope(std::get<EncodableValue>(reply));
            },
            "envelope");
    return 0;
}
