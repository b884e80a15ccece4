#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class HomeScreenState;

// Follows the host's word that apps were installed, changed or removed with a refresh of the
// catalogue, throttled as every unforced refresh is: at most one every 2 seconds and never two
// at once. A change that arrives while a refresh runs or inside the throttle is not dropped: one
// refresh follows once the throttle allows it, so the last change is always read.
class CatalogueFollower : public QObject {
    Q_OBJECT

public:
    // One per state, a child of it.
    static CatalogueFollower *of(HomeScreenState *state);

    void appsChanged();
    bool pending() const { return m_pending; }

private:
    explicit CatalogueFollower(HomeScreenState *state);
    void schedule();
    void run();

    QPointer<HomeScreenState> m_state;
    QTimer m_timer;
    bool m_pending = false;
};
