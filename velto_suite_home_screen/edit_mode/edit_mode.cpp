/*
 * Runs an editing session on the home state, which holds both the editing flag and the entry
 * snapshot. startEdit() fills them, finishEdit() either ends the session or asks, and answer()
 * acts on the reply.
 */
#include "edit_mode/edit_mode.h"

void EditMode::setState(HomeScreenState *state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void EditMode::startEdit()
{
    if (!m_state)
        return;
    m_state->setEditSnapshot(m_state->settings()->snapshot());
    m_state->setEditing(true);
}

void EditMode::finishEdit()
{
    if (!m_state)
        return;
    const auto taken = m_state->editSnapshot();
    // With no snapshot there is nothing to compare or restore, so the session ends without a
    // question.
    if (!taken || *taken == m_state->settings()->snapshot()) {
        end();
        return;
    }
    Q_EMIT saveQuestionAsked();
}

void EditMode::answer(const QString &answer)
{
    startUnawaited(answerAndWait(answer), "finishEdit");
}

QCoro::Task<> EditMode::answerAndWait(QString answer)
{
    // A local guarded pointer, because the state can be destroyed while the restore is awaited; it
    // is tested again afterwards.
    QPointer<HomeScreenState> state = m_state;
    if (!state || !state->mounted())
        co_return;
    if (answer == QLatin1String("save")) {
        end();
    } else if (answer == QLatin1String("cancel")) {
        const auto taken = state->editSnapshot();
        if (taken)
            co_await state->settings()->restore(*taken);
        // The restore completes even for a page that went away meanwhile; the message does not.
        if (!state || !state->mounted())
            co_return;
        Q_EMIT message(cancelledMessage());
        end();
    }
}

void EditMode::leave()
{
    if (m_state)
        m_state->setEditing(false);
}

void EditMode::end()
{
    m_state->setEditSnapshot(std::nullopt);
    m_state->setEditing(false);
}
