#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QFile;
class QLocalServer;
class QLockFile;

/// Keeps one lesson in one editor window of this user: the editor that opens a lesson holds it, by a lock file in the
/// user's data folder and a local socket beside it, and another editor that is asked to open it asks the holder to
/// bring its window to the front instead. Two windows on one lesson would each save over the other's work and write
/// the same local copy. A lesson is named by its key (keyOf()). GUI thread.
class LessonChannel : public QObject
{
    Q_OBJECT

public:
    enum class Answer {
        /// No other editor holds the lesson.
        NotHeld,
        /// The editor that holds it shows it now.
        Shown,
        /// An editor that runs holds it and did not answer in time.
        NoAnswer,
    };
    /// How long a holder has to answer, in milliseconds.
    static inline int answerTimeoutMs = 5000;

    /// `showsLesson` is asked on behalf of another editor whether this one shows the lesson of a key; it brings the
    /// lesson's window to the front when it does.
    explicit LessonChannel(std::function<bool(const QString& key)> showsLesson, QObject* parent = nullptr);
    ~LessonChannel() override;

    /// The key of a lesson: its id on the platform of an environment.
    static QString keyOf(int environment, const QString& coursewareId);

    /// Asks whoever holds the lesson, unless it is this editor, to show it; `done` gets the answer on the GUI thread,
    /// at once when nobody holds it, and NoAnswer when the holder has not answered within `patienceMs`. `context` ends
    /// the question when it goes.
    void ask(const QString& key, QObject* context, std::function<void(Answer)> done,
             int patienceMs = answerTimeoutMs) const;
    /// Holds the lesson for this editor, letting go of the one held before. False when another editor holds it.
    bool hold(const QString& key);
    /// Holds the lesson also when an editor that runs holds it, as one that hangs and so did not answer. False when
    /// the lesson's lock cannot be written.
    bool takeOver(const QString& key);
    void release();
    const QString& heldKey() const { return m_heldKey; }
    /// The file that an editor holds while it has the lesson of `key` open.
    static QString lockPath(const QString& key);

private:
    static QString serverName(const QString& key);
    void makeServer();
    /// Whether the lock file by the lesson's name is still the one that this channel made, and not another's that
    /// took the lesson over.
    bool holdsLockFile() const;
    void answerConnection();

    std::function<bool(const QString&)> m_showsLesson;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QFile> m_lockFile;
    QLocalServer* m_server = nullptr;
    QString m_heldKey;
};
