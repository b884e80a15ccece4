#pragma once

// The process's memory policy, shared by the program and the benchmark that measures its page.
// Both steps only tune how memory is held; nothing drawn or stored changes.

#include <QByteArray>
#include <QtGlobal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velto::runner {

// Before the first thread starts: the allocator's settings apply to every arena it makes.
inline void applyAllocatorPolicy()
{
#if defined(__GLIBC__)
    // glibc gives every thread that allocates an arena of its own (up to eight per core). The
    // render thread, the image reader, the catalogue workers and GIO's thread each kept the
    // memory they had freed in their own arena, where no other thread could use it again:
    // about 4 MiB at start. Two arenas are shared by all of them.
    mallopt(M_ARENA_MAX, 2);
#endif
}

// Before the first window renders. The scene graph's texture atlas is sized after the screen
// (2048 x 1024 pixels for a 1280 x 720 window: 8 MiB, in main memory with a software
// renderer) while it holds the icons, 64 points square: 1024 x 512 holds 128 of them, more
// than a screenful of tiles and the bars; 1024 x 1024 on a high-density screen, where an icon has
// four times the pixels. An icon that no longer fits gets a texture of its own, drawn alike. A size
// set in the environment wins.
inline void limitTextureAtlas(qreal devicePixelRatio)
{
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH"))
        qputenv("QSG_ATLAS_WIDTH", QByteArrayLiteral("1024"));
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT"))
        qputenv("QSG_ATLAS_HEIGHT",
                devicePixelRatio > 1 ? QByteArrayLiteral("1024") : QByteArrayLiteral("512"));
}

} // namespace velto::runner
