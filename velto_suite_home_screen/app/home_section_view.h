#pragma once

#include "app/home_layout.h"
#include "app/home_state_view.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// One section of the page ("clock", "widgets" or "apps") as its pin button, height handle and
// pinned area read it: properties that notify only when their value changes, so no view calls
// an operation of the layout again on every change. It follows the layout's state, and the
// window's height and the bars, which take room from the section's height.
class HomeSectionView : public HomeStateView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeLayout *layout READ layout WRITE setLayout NOTIFY inputsChanged)
    Q_PROPERTY(QString section READ section WRITE setSection NOTIFY inputsChanged)
    Q_PROPERTY(bool pinned READ pinned NOTIFY changed)
    Q_PROPERTY(QString pinTooltip READ pinTooltip NOTIFY changed)
    // The height entry, or -1 when the height is automatic.
    Q_PROPERTY(double height READ height NOTIFY changed)
    Q_PROPERTY(QString heightHandleText READ heightHandleText NOTIFY changed)

public:
    using HomeStateView::HomeStateView;

    HomeLayout *layout() const { return m_layout; }
    void setLayout(HomeLayout *layout);
    QString section() const { return m_section; }
    void setSection(const QString &section);

    bool pinned() const { return m_pinned; }
    QString pinTooltip() const { return m_pinTooltip; }
    double height() const { return m_height; }
    QString heightHandleText() const { return m_heightHandleText; }

Q_SIGNALS:
    void inputsChanged();

protected:
    void refresh() override;

private:
    QPointer<HomeLayout> m_layout;
    QList<QMetaObject::Connection> m_layoutConnections;
    QString m_section;
    bool m_pinned = false;
    QString m_pinTooltip;
    double m_height = -1;
    QString m_heightHandleText;
};
