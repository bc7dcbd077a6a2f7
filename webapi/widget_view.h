#pragma once

#include <QString>
#include <QWebEngineView>

#include <memory>

class QWebEngineProfile;

namespace ztcb {

/// Hosts one web exercise widget in a web profile of its own and turns the page's calls into signals. The owner fills
/// in the settings and loads the entry page. Receivers of the signals must not delete the view directly.
class WidgetView : public QWebEngineView
{
    Q_OBJECT

public:
    static constexpr char kWidgetWebViewName[] = "Widget_Web_View";

    explicit WidgetView(QString businessId, QWidget* parent = nullptr);
    ~WidgetView() override;

    /// What the page is told about its surroundings and its user.
    QString businessId;
    int sceneType = 0;
    QString nickName;
    /// Decimal digits.
    QString userId;
    int businessType = 0;
    bool teacher = false;

signals:
    void done(int totalQuestionNum, int successQuestionNum);
    void nextPage();
    void prevPage();
    void invoked(const QString& method_name, const QString& args);
    void webReady();

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void setWebUser(const QString& args, const QString& successCallback, const QString& failureCallback,
                    const QString& id);
    void getEnvironment(const QString& args, const QString& successCallback, const QString& failureCallback,
                        const QString& id);
    void submitExercise(const QString& args, const QString& successCallback, const QString& failureCallback,
                        const QString& id);
    void isTeacher(const QString& args, const QString& successCallback, const QString& failureCallback,
                   const QString& id);
    void webNextPage(const QString& args, const QString& successCallback, const QString& failureCallback,
                     const QString& id);
    void webPrevPage(const QString& args, const QString& successCallback, const QString& failureCallback,
                     const QString& id);
    void webWidgetReady(const QString& args, const QString& successCallback, const QString& failureCallback,
                        const QString& id);
    void answer(const QString& callback, const QString& data);

    QWebEngineProfile* const m_profile;
    /// Not left to the order of the children, since it must go before its profile.
    const std::unique_ptr<QWebEnginePage> m_page;
};

} // namespace ztcb
