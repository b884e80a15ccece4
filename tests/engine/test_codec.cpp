/*
 * Checks the standard codec from both directions: values, method calls and envelopes must survive
 * encoding and decoding, and malformed bytes must come back as a DecodeError with a reason. Each
 * decoder returns a variant of the result or the error. The rules that the fixed rows pin down,
 * such as shortest sizes and sorted map keys, leave a value one encoding, and the mutation test at
 * the end relies on that when it compares re-encoded bytes with its input.
 */
#include <velto/engine/standard_codec.h>

#include <QRandomGenerator>
#include <QTest>

#include <limits>
#include <memory>

using namespace velto::engine;

Q_DECLARE_METATYPE(velto::engine::EncodableBytes)

class CodecTest : public QObject {
    Q_OBJECT

private slots:
    void roundTripsEveryKind()
    {
        EncodableMap inner {{EncodableValue("k"), EncodableValue(std::int64_t {-5})}};
        // Covers the edges of the kinds: the lowest int64, a string whose characters take several
        // UTF-8 bytes so that length in bytes and in characters differ, the byte values 0 and 255,
        // and an empty list and map with a size of zero.
        EncodableValue value(EncodableList {EncodableValue(), true, false, std::int32_t {-7},
                                            std::int64_t {std::numeric_limits<std::int64_t>::min()},
                                            3.25, std::string("näme \xF0\x9F\x9A\x80"),
                                            EncodableBytes {0, 255, 7}, EncodableList {}, inner,
                                            EncodableMap {}});
        auto decoded = StandardCodec::decodeValue(StandardCodec::encodeValue(value));
        QVERIFY(std::holds_alternative<EncodableValue>(decoded));
        QVERIFY(std::get<EncodableValue>(decoded) == value);
    }

    void mapsOrderKeysByValue()
    {
        EncodableMap entry {{EncodableValue("label"), EncodableValue("L")},
                            {EncodableValue("id"), EncodableValue("I")},
                            {EncodableValue("icon"), EncodableValue("C")}};
        std::vector<std::string> keys;
        for (const auto &[k, v] : entry)
            keys.push_back(*k.getIf<std::string>());
        QCOMPARE(keys, (std::vector<std::string> {"icon", "id", "label"}));
        // Kinds order before content: null < bool < int32 < string.
        QVERIFY(EncodableValue() < EncodableValue(false));
        QVERIFY(EncodableValue(true) < EncodableValue(std::int32_t {0}));
        QVERIFY(EncodableValue(std::int32_t {99}) < EncodableValue("0"));
        // The encoded bytes follow the same order.
        auto bytes = StandardCodec::encodeValue(EncodableValue(entry));
        // Keys stand in the encoding as plain text, so their positions show their order. The
        // values are capital letters and cannot be mistaken for a key.
        const std::string text(bytes.begin(), bytes.end());
        QVERIFY(text.find("icon") < text.find("id"));
        QVERIFY(text.find("id") < text.find("label"));
    }

    void methodCallsAndEnvelopes()
    {
        MethodCall call {"apps", EncodableMap {{EncodableValue("iconDir"), EncodableValue("/x")}}};
        auto decoded = StandardCodec::decodeMethodCall(StandardCodec::encodeMethodCall(call));
        QVERIFY(std::holds_alternative<MethodCall>(decoded));
        QCOMPARE(std::get<MethodCall>(decoded).method, std::string("apps"));
        QVERIFY(std::get<MethodCall>(decoded).arguments == call.arguments);

        auto ok = StandardCodec::decodeEnvelope(
                StandardCodec::encodeSuccessEnvelope(EncodableValue(true)));
        // The outer variant tells whether the bytes decoded, the inner one whether the call
        // succeeded; an error envelope is thus still a successful decode.
        QVERIFY(std::get<EncodableValue>(std::get<MethodReply>(ok)) == EncodableValue(true));

        auto err = StandardCodec::decodeEnvelope(StandardCodec::encodeErrorEnvelope(
                MethodError {"no_dir", "iconDir is needed", EncodableValue()}));
        const auto &e = std::get<MethodError>(std::get<MethodReply>(err));
        QCOMPARE(e.code, std::string("no_dir"));
        QCOMPARE(e.message.value(), std::string("iconDir is needed"));
        QVERIFY(e.details.isNull());
    }

    void rejectsMalformedBytes_data()
    {
        QTest::addColumn<EncodableBytes>("bytes");
        QTest::newRow("empty") << EncodableBytes {};
        QTest::newRow("unknown tag") << EncodableBytes {42};
        QTest::newRow("truncated int32") << EncodableBytes {3, 1, 2};
        QTest::newRow("truncated int64") << EncodableBytes {4, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("truncated double") << EncodableBytes {6, 0, 0};
        QTest::newRow("string longer than input") << EncodableBytes {7, 10, 'a', 'b'};
        // Sizes carry seven bits a byte, lowest first, and a set high bit means more follow. This
        // one reads 4294967295 and the map's below 268435455, with no elements behind either.
        QTest::newRow("absurd list length") << EncodableBytes {12, 0xff, 0xff, 0xff, 0xff, 0x0f};
        QTest::newRow("absurd map length") << EncodableBytes {13, 0xff, 0xff, 0xff, 0x7f};
        // Six bytes give 2^36 - 1, which does not fit in 32 bits.
        QTest::newRow("size past 32 bits")
                << EncodableBytes {8, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01};
        QTest::newRow("unterminated size") << EncodableBytes {7, 0x80, 0x80};
        QTest::newRow("map missing value") << EncodableBytes {13, 1, 0};
        // 0x81 0x00 is the size 1 spread over two bytes, where 0x01 would do. Accepting it would
        // give one string two encodings.
        QTest::newRow("size not in its shortest form") << EncodableBytes {7, 0x81, 0x00, 'a'};
        QTest::newRow("map keys out of order")
                << EncodableBytes {13, 2, 7, 1, 'b', 0, 7, 1, 'a', 0};
        QTest::newRow("map key repeated") << EncodableBytes {13, 2, 7, 1, 'a', 0, 7, 1, 'a', 1};
        // The first 0 is a complete value, so the second is left over.
        QTest::newRow("trailing bytes") << EncodableBytes {0, 0};
        EncodableBytes nested;
        // Each round opens a list of one element, and the final 0 gives the innermost list a
        // proper value, so depth is the only thing wrong.
        for (int i = 0; i < StandardCodec::kMaxDepth + 10; ++i) {
            nested.push_back(12);
            nested.push_back(1);
        }
        nested.push_back(0);
        QTest::newRow("nesting too deep") << nested;
    }

    void rejectsMalformedBytes()
    {
        QFETCH(EncodableBytes, bytes);
        auto decoded = StandardCodec::decodeValue(bytes);
        QVERIFY(std::holds_alternative<DecodeError>(decoded));
        QVERIFY(!std::get<DecodeError>(decoded).what.empty());
    }

    void rejectsMalformedCallsAndEnvelopes()
    {
        // A method name that is not a string, an envelope of an unknown kind, an error code
        // that is not a string.
        QVERIFY(std::holds_alternative<DecodeError>(
                StandardCodec::decodeMethodCall({3, 1, 0, 0, 0, 0})));
        QVERIFY(std::holds_alternative<DecodeError>(StandardCodec::decodeEnvelope({2, 0})));
        QVERIFY(std::holds_alternative<DecodeError>(StandardCodec::decodeEnvelope({1, 1, 0, 0})));
        QVERIFY(std::holds_alternative<DecodeError>(StandardCodec::decodeEnvelope({})));
    }

    // Random mutations of a valid message either fail with a reason or decode to a value that
    // encodes to exactly the same bytes (the sanitizer build also turns an over-read into a
    // failure). The seed is fixed so that a failure can be replayed.
    void survivesMutatedInput()
    {
        EncodableValue value(
                EncodableList {EncodableMap {{EncodableValue("icon"), EncodableValue("/a/b.png")},
                                             {EncodableValue("id"), EncodableValue("x.desktop")}},
                               std::int64_t {1} << 40, 2.5, EncodableBytes {1, 2, 3}});
        const auto valid = StandardCodec::encodeValue(value);
        QRandomGenerator random(20261215);
        int decoded = 0;
        int rejected = 0;
        // Passes in two ways: an error with a reason, or a value that encodes back to the input.
        // Index 0 stands for the decoded type in all three results, which lets one lambda serve
        // the three decoders.
        const auto check = [&](const EncodableBytes &bytes, const auto &result, auto encode) {
            if (const auto *error = std::get_if<DecodeError>(&result)) {
                ++rejected;
                return !error->what.empty();
            }
            ++decoded;
            return encode(std::get<0>(result)) == bytes;
        };
        for (int round = 0; round < 20000; ++round) {
            auto bytes = valid;
            // One to four edits, made before the cut so that every index falls inside the full
            // message.
            const int edits = 1 + random.bounded(4);
            for (int i = 0; i < edits; ++i)
                bytes[random.bounded(int(bytes.size()))] = std::uint8_t(random.bounded(256));
            // The bound is exclusive, so the extra 1 allows lengths from 0 up to the full size,
            // covering empty and uncut input.
            bytes.resize(random.bounded(int(bytes.size()) + 1));
            const QByteArray shown = QByteArray(reinterpret_cast<const char *>(bytes.data()),
                                                qsizetype(bytes.size()))
                                             .toHex();
            QVERIFY2(check(bytes, StandardCodec::decodeValue(bytes), StandardCodec::encodeValue),
                     shown.constData());
            QVERIFY2(check(bytes, StandardCodec::decodeMethodCall(bytes),
                           StandardCodec::encodeMethodCall),
                     shown.constData());
            // Envelopes have one encoder for success and one for errors, so the reply's kind
            // chooses between them.
            QVERIFY2(check(bytes, StandardCodec::decodeEnvelope(bytes),
                           [](const MethodReply &reply) {
                               if (const auto *error = std::get_if<MethodError>(&reply))
                                   return StandardCodec::encodeErrorEnvelope(*error);
                               return StandardCodec::encodeSuccessEnvelope(
                                       std::get<EncodableValue>(reply));
                           }),
                     shown.constData());
        }
        // Both outcomes occur, so neither branch above went untested.
        QVERIFY(decoded > 100);
        // Each round checks three decoders, so 20000 rounds give 60000 results to split between
        // the two counts.
        QVERIFY(rejected > 100);
    }
};

std::unique_ptr<QObject> makeCodecTest()
{
    return std::make_unique<CodecTest>();
}

#include "test_codec.moc"
