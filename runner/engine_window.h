#pragma once

#include <velto/engine/engine.h>

#include <QQuickWindow>

#include <memory>

// The top-level window: hosts the engine's view, stays invisible until the first frame has
// been presented, and ends the program when closed.
class EngineWindow : public QQuickWindow {
public:
    explicit EngineWindow(velto::engine::EngineProject project);
    ~EngineWindow() override;

    // False with errorString() set when the engine or the app cannot be created.
    bool open(const QString &title, QPoint origin, QSize size);
    void quitWhenClosed(bool quit) { m_quitWhenClosed = quit; }
    QString errorString() const { return m_error; }

protected:
    bool event(QEvent *event) override;

private:
    void showNormalWhenReady();

    velto::engine::EngineProject m_project;
    std::unique_ptr<velto::engine::ViewController> m_view;
    bool m_quitWhenClosed = false;
    QString m_error;
};
