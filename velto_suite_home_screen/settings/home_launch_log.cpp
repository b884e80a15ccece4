/*
 * Keeps launch times per package as plain lists and converts them to and from JSON. The functions
 * are static and return new values, so the caller stores the result itself. Old times are pruned
 * only when a launch is recorded, not when the log is read.
 */
#include "settings/home_launch_log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using json = nlohmann::ordered_json;

namespace {

qint64 truncatedToInteger(const json &value)
{
    // Must come before the integer test, which is also true for unsigned numbers: a value above
    // the qint64 maximum is capped here instead of wrapping to a negative time.
    if (value.is_number_unsigned())
        return static_cast<qint64>(std::min<std::uint64_t>(value.get<std::uint64_t>(),
                                                           std::numeric_limits<qint64>::max()));
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        // Drops the fraction toward zero, so 1700.9 becomes 1700.
        const double number = std::trunc(value.get<double>());
        return static_cast<qint64>(
                std::clamp<double>(number, static_cast<double>(std::numeric_limits<qint64>::min()),
                                   static_cast<double>(std::numeric_limits<qint64>::max())));
    }
    throw std::runtime_error("a launch time is not a number");
}

} // namespace

HomeLaunchLog::Entries HomeLaunchLog::recorded(const Entries &entries, const QString &package,
                                               qint64 now)
{
    // With now at 1000000000 the cutoff is 395200000; a launch at exactly that time is dropped,
    // since the test below is strict.
    const qint64 cutoff = now - kWindowMs;
    Entries kept;
    for (const auto &[name, times] : entries) {
        QList<qint64> recent;
        for (qint64 time : times) {
            if (time > cutoff)
                recent.append(time);
        }
        // A package with no recent launch loses its place and joins at the end when launched
        // again.
        if (!recent.isEmpty())
            kept.append({name, recent});
    }
    const auto entry = std::find_if(kept.begin(), kept.end(),
                                    [&package](const auto &each) { return each.first == package; });
    if (entry != kept.end())
        entry->second.append(now);
    else
        kept.append({package, QList<qint64> {now}});
    return kept;
}

json HomeLaunchLog::toJson(const Entries &entries)
{
    json object = json::object();
    for (const auto &[package, times] : entries) {
        json array = json::array();
        for (qint64 time : times)
            array.push_back(time);
        object[package.toStdString()] = std::move(array);
    }
    return object;
}

HomeLaunchLog::Entries HomeLaunchLog::fromJson(const json &object)
{
    Entries entries;
    for (const auto &[name, times] : object.items()) {
        // One bad package fails the whole read; no partial log is returned.
        if (!times.is_array())
            throw std::runtime_error("the launches of " + name + " are not a list");
        QList<qint64> list;
        for (const auto &time : times)
            list.append(truncatedToInteger(time));
        entries.append({QString::fromStdString(name), list});
    }
    return entries;
}
