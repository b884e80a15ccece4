#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// How the paged All Apps view splits its tiles: columns and rows from the cell size, the page
// count, and whether the current page fell off the end (after the list shrank or the window
// grew), in which case the view jumps back to the last page after the frame.
struct AppPagesSplit {
    int columns = 1;
    int rows = 1;
    int perPage = 1;
    int pages = 1;
    // A cell on a page: the page's width shared by its columns, inside the side paddings.
    double pageCellWidth = 0;
    double cellHeight = 0;

    static AppPagesSplit of(double width, double height, double cellWidth, double cellHeight,
                            int tileCount);
    // The page to jump to when `current` is no longer a page, else -1.
    int jumpBackFrom(int current) const { return current >= pages ? pages - 1 : -1; }
    // Where the cell at `row` of a page sits on it: row by row, left to right.
    QPointF cellPosition(int row) const;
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
    Q_PROPERTY(double pageCellWidth READ pageCellWidth NOTIFY inputsChanged)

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
    double pageCellWidth() const { return m_split.pageCellWidth; }
    const AppPagesSplit &split() const { return m_split; }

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

// The cells of one page, each placed by its row on the page (its `index`) by the split of
// `placement`. A page is a fixed block of cells, not a view: a scrolling view settles its position
// with an animation after every change of its rows, which kept frames coming after each
// keystroke. Cells come and go as the page's rows do, and move when rows before them change.
class PageCells : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
            AppPagesGeometry *placement READ placement WRITE setPlacement NOTIFY placementChanged)

public:
    using QQuickItem::QQuickItem;

    AppPagesGeometry *placement() const { return m_geometry; }
    void setPlacement(AppPagesGeometry *geometry);

Q_SIGNALS:
    void placementChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private Q_SLOTS:
    void placeSender();

private:
    void place(QQuickItem *cell) const;
    void placeAll() const;

    QPointer<AppPagesGeometry> m_geometry;
    QMetaObject::Connection m_inputs;
};
