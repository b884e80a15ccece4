#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How the paged All Apps view splits its tiles: columns and rows from the cell size, the page
// count, and whether the current page fell off the end (after the list shrank or the window
// grew), in which case the view jumps back to the last page after the frame.
struct AppPagesSplit {
    int columns = 1;
    int rows = 1;
    int perPage = 1;
    int pages = 1;

    static AppPagesSplit of(double width, double height, double cellWidth, double cellHeight,
                            int tileCount);
    // The page to jump to when `current` is no longer a page, else -1.
    int jumpBackFrom(int current) const { return current >= pages ? pages - 1 : -1; }
};

class AppPagesGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputsChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY inputsChanged)
    Q_PROPERTY(double cellWidth READ cellWidth WRITE setCellWidth NOTIFY inputsChanged)
    Q_PROPERTY(double cellHeight READ cellHeight WRITE setCellHeight NOTIFY inputsChanged)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY inputsChanged)
    Q_PROPERTY(int columns READ columns NOTIFY inputsChanged)
    Q_PROPERTY(int rows READ rows NOTIFY inputsChanged)
    Q_PROPERTY(int perPage READ perPage NOTIFY inputsChanged)
    Q_PROPERTY(int pages READ pages NOTIFY inputsChanged)

public:
    using QObject::QObject;

    double width() const { return m_width; }
    double height() const { return m_height; }
    double cellWidth() const { return m_cellWidth; }
    double cellHeight() const { return m_cellHeight; }
    int count() const { return m_count; }
    void setWidth(double value) { set(m_width, value); }
    void setHeight(double value) { set(m_height, value); }
    void setCellWidth(double value) { set(m_cellWidth, value); }
    void setCellHeight(double value) { set(m_cellHeight, value); }
    void setCount(int value);

    int columns() const { return m_split.columns; }
    int rows() const { return m_split.rows; }
    int perPage() const { return m_split.perPage; }
    int pages() const { return m_split.pages; }

    // The page the pager must jump to (without animation, after this frame), or -1.
    Q_INVOKABLE int jumpBackFrom(int current) const { return m_split.jumpBackFrom(current); }
    // How many tiles page `page` shows.
    Q_INVOKABLE int countOnPage(int page) const;

Q_SIGNALS:
    void inputsChanged();

private:
    void set(double &field, double value);
    void recompute();

    double m_width = 0;
    double m_height = 0;
    double m_cellWidth = 88;
    double m_cellHeight = 104;
    int m_count = 0;
    AppPagesSplit m_split;
};
