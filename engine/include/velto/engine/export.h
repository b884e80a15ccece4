/*
 * Marks symbols as exported while VELTO_ENGINE_BUILD is defined and imported otherwise; outside
 * Windows both cases use default visibility.
 */
#pragma once

#if defined(_WIN32)
#if defined(VELTO_ENGINE_BUILD)
#define VELTO_ENGINE_EXPORT __declspec(dllexport)
#else
#define VELTO_ENGINE_EXPORT __declspec(dllimport)
#endif
#else
#define VELTO_ENGINE_EXPORT __attribute__((visibility("default")))
#endif
