#pragma once

#include "player/core/runtime/oral_result.h"
#include "player/scene/element_item.h"

#include <QObject>
#include <QPointer>

class QGraphicsPixmapItem;

namespace ztcb {
class EvaluateSpeechTask;
}

namespace ztcp {

class OralRecorder;
class OralRecordTipsItem;
class OralResultWidget;

/// A text for the learner to read aloud: a click records, a second click or the time limit has the recording scored,
/// and the score shows on the badge and in a panel over the view.
class OralElementItem : public QObject, public ElementItem
{
    Q_OBJECT

public:
    static inline const QString kType = QStringLiteral("oralControl");
    static constexpr int kRecordLimitMs = 60000;

    enum class Mode { Disabled = 0, Ready = 1, Recording = 2, Evaluating = 3, ScoreSpinning = 4, Scored = 5 };
    Q_ENUM(Mode)

    OralElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);
    ~OralElementItem() override;

    Mode controlMode() const { return m_mode; }
    void setControlMode(Mode mode);
    OralResultWidget* resultWidget() const;
    OralRecordTipsItem* tipsItem() const { return m_tipsItem; }
    QString wavPath() const { return m_wavPath; }
    QString mp3Path() const { return m_mp3Path; }

    /// 0 when the MP3 is written; see mp3_conversion.
    static int convertWavToMp3File(const QString& wavPath, const QString& mp3Path);

    void stop() override;
    void onElementChanged(ElementChange change) override;

signals:
    void clicked(ztcp::Element* e);
    void reportRequested(int event_type, const QString& event_id, const QString& event_json);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void onUpdateFromElement() override;

private:
    bool beginRecord();
    void finishRecord();
    void discardRecorder();
    void uploadRecordFile();
    void evaluate();
    void showToastMessage(const QString& text);
    void showResultWidget(const OralResult& result, bool showEffect);
    void closeResultWidget();
    void startUploadTimer();
    void stopUploadTimer();
    void startResultTimer();
    void stopTimers();
    void dropTask();
    void onEvaluated(double score, double pron, double fluency, double integrity, const QString& content);
    void onFailed(int code, const QString& message);
    void onRecorderFailed();
    void onCloseRequested(bool showEffect);
    void onRetryRequested();
    bool hasResult() const;
    bool hasText() const;
    Mode restingMode() const;
    /// Places the pictures on the badge's square and returns its size; empty while the item has no area.
    QSize placeBadge();
    void redraw();
    void showOverlay(const QString& picture, int angle);
    QWidget* playerView() const;

    Mode m_mode = Mode::Ready;
    bool m_hovered = false;
    OralRecorder* m_recorder = nullptr;
    QString m_wavPath;
    /// The recording of the result on show; replaced only when a new result arrives.
    QString m_mp3Path;
    /// The recording being scored, and the start of its name.
    QString m_uploadPath;
    QString m_uploadBase;
    int m_uploadTimerId = 0;
    int m_uploadAngle = 0;
    int m_resultTimerId = 0;
    int m_resultAngle = 0;
    /// Counts conversions, so that one that a stop has overtaken is dropped when it ends.
    int m_conversion = 0;
    OralRecordTipsItem* m_tipsItem;
    QPointer<ztcb::EvaluateSpeechTask> m_task;
    QPointer<OralResultWidget> m_resultWidget;
    bool m_recordedEventPending = false;
    QGraphicsPixmapItem* const m_basePicture;
    QGraphicsPixmapItem* const m_overlayPicture;
};

} // namespace ztcp
