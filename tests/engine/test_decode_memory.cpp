// How much memory the decoder sets aside for sizes that the input claims. Its own program,
// because it replaces the global allocation functions to see the largest single request.

#include <velto/engine/standard_codec.h>

#include <QTest>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_tracking {false};
std::atomic<std::size_t> g_largest {0};

void *allocate(std::size_t size)
{
    if (g_tracking.load(std::memory_order_relaxed)) {
        std::size_t seen = g_largest.load(std::memory_order_relaxed);
        while (size > seen && !g_largest.compare_exchange_weak(seen, size)) { }
    }
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

// Every replaceable form that the sized and unsized delete pair with, so that memory from one
// allocator is never returned to the other.
void *operator new(std::size_t size)
{
    if (void *p = allocate(size))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size)
{
    return operator new(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return allocate(size);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return allocate(size);
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}

using namespace velto::engine;

Q_DECLARE_METATYPE(velto::engine::EncodableBytes)

namespace {

constexpr std::size_t kMessage = 16 * 1024 * 1024;

void appendSize(EncodableBytes &bytes, std::uint64_t n)
{
    do {
        const std::uint8_t low = n & 0x7f;
        n >>= 7;
        bytes.push_back(n ? (low | 0x80) : low);
    } while (n);
}

// A message of about 16 MiB: tag, count, then `count` bytes of `fill` of which the first is
// `first`. The count passes the length check (every element takes at least one byte).
EncodableBytes claiming(std::uint8_t tag, std::size_t count, std::uint8_t first, std::uint8_t fill)
{
    EncodableBytes bytes {tag};
    appendSize(bytes, count);
    const std::size_t start = bytes.size();
    bytes.resize(start + count, fill);
    bytes[start] = first;
    return bytes;
}

} // namespace

class DecodeMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void setsAsideNoMoreThanTheInput_data()
    {
        QTest::addColumn<EncodableBytes>("bytes");
        QTest::addColumn<bool>("decodes");
        // The elements do not decode: whatever was set aside ahead of them is wasted.
        QTest::newRow("list, first element unknown") << claiming(12, kMessage, 42, 0) << false;
        QTest::newRow("list, second element unknown") << claiming(12, kMessage, 7, 0x7f) << false;
        QTest::newRow("map, first key unknown") << claiming(13, kMessage / 2, 42, 0) << false;
        // Bytes really present are kept: the one large allocation is their own size.
        QTest::newRow("bytes as long as claimed") << claiming(8, kMessage, 0, 0xab) << true;
    }

    void setsAsideNoMoreThanTheInput()
    {
        QFETCH(EncodableBytes, bytes);
        QFETCH(bool, decodes);
        g_largest = 0;
        g_tracking = true;
        const auto decoded = StandardCodec::decodeValue(bytes);
        g_tracking = false;
        QCOMPARE(std::holds_alternative<EncodableValue>(decoded), decodes);
        QVERIFY2(g_largest.load() <= bytes.size(),
                 QByteArray::number(qulonglong(g_largest.load())).constData());
    }

    // A list that really is as long as it claims still decodes whole, growing as it is read.
    void longListDecodesWhole()
    {
        const std::size_t count = 300000;
        EncodableBytes bytes {12};
        appendSize(bytes, count);
        bytes.resize(bytes.size() + count, 0);
        const auto decoded = StandardCodec::decodeValue(bytes);
        QVERIFY(std::holds_alternative<EncodableValue>(decoded));
        const auto *list = std::get<EncodableValue>(decoded).getIf<EncodableList>();
        QVERIFY(list);
        QCOMPARE(list->size(), count);
        QVERIFY(StandardCodec::encodeValue(std::get<EncodableValue>(decoded)) == bytes);
    }
};

QTEST_APPLESS_MAIN(DecodeMemoryTest)

#include "test_decode_memory.moc"
