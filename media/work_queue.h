#pragma once

#include "media/mailbox.h"
#include "media/worker_thread.h"

#include <QThread>

#include <memory>
#include <utility>

namespace ztcm {

/// Carries out requests one after another on a thread of its own, started by the first, and hands their answers in
/// order to the thread of its owner. Requests and answers travel as copies, in mailboxes, never inside Qt's events.
template <typename Request, typename Answer>
class WorkQueue
{
public:
    /// `work` runs on the queue's thread, `answer` on the thread of `owner` and never after it is gone.
    template <typename Work, typename Handler>
    WorkQueue(QObject* owner, Work work, Handler answer)
        : m_thread(std::make_unique<QObject>())
        , m_answers(owner, std::move(answer))
        , m_requests(m_thread.get(), [this, work = std::move(work)](const Request& request) {
            if (!QThread::currentThread()->isInterruptionRequested())
                m_answers.post(work(request));
        })
    {}

    /// Asks the request in progress to stop (`QThread::isInterruptionRequested`), waits for it, and drops the others.
    ~WorkQueue() { m_thread.stop(); }

    void post(Request request)
    {
        m_thread.start();
        m_requests.post(std::move(request));
    }

private:
    WorkerThread<QObject> m_thread;
    Mailbox<Answer> m_answers;
    Mailbox<Request> m_requests;
};

} // namespace ztcm
