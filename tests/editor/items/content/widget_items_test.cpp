#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/items/content/element_summary_control_item.h"
#include "editor/items/content/element_widget_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/services/web/transport.h"
#include "model/elements/element_summary_control.h"
#include "model/elements/element_text.h"
#include "model/elements/element_widget.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/model/document_builder.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace items_test;
using test_support::RunningPlatform;
using test_support::spinUntil;

namespace {

constexpr Id kWidget = 101;
constexpr Id kSummary = 102;

void widgets(ztc::Courseware&, ztc::Page& page)
{
    place(builder::Add<ztc::ElementWidget>(page, kWidget), 100, 100, 400, 300);
    place(builder::Add<ztc::ElementSummaryControl>(page, kSummary), 600, 100, 300, 300);
}

/// The editor's web client pointed at a platform on loopback.
class PlatformTransport
{
public:
    explicit PlatformTransport(const RunningPlatform& platform)
    {
        resetSettings(platform.url());
        UserSettings::instance()->tenantId = RunningPlatform::kTenant;
        const EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
        ztcb::ServiceSettings service;
        service.coursewareApiUrl = urls.playerUrl;
        service.widgetStoreUrl = urls.widgetUrl;
        service.courseCenterUrl = urls.widgetAuthUrl;
        transport.setSettings(service);
        transport.setAuthentication(RunningPlatform::kTenant, {}, {});
        Transport::singleton = &transport;
    }
    ~PlatformTransport() { Transport::singleton = nullptr; }

    Transport transport;
};

class WidgetItemsTest : public ::testing::Test
{
protected:
    ztc::ElementWidget& widgetModel() { return static_cast<ztc::ElementWidget&>(*fixture.element(kWidget).model()); }

    RunningPlatform platform;
    PlatformTransport web{platform};
    SceneFixture fixture{widgets};
};

} // namespace

TEST_F(WidgetItemsTest, AWebWidgetLoadsItsEntryPageFromThePlatformAndReportsReady)
{
    auto& item = fixture.itemAs<ElementWidgetItem>(kWidget);
    QGraphicsView view(&fixture.scene());
    view.resize(1300, 760);
    view.show();
    EXPECT_TRUE(item.isLoading());
    QSignalSpy loaded(&item, &ElementItem::urlLoadFinished);
    ASSERT_TRUE(spinUntil(loaded));
    EXPECT_FALSE(item.isLoading());
    EXPECT_FALSE(item.isShowingError());
    EXPECT_FALSE(widgetModel().GetKey().empty()) << "the key from the service is kept";
    EXPECT_GT(fixture.element(kWidget).minimumSize().width(), 0);
    ASSERT_TRUE(spinUntil([&] { return widgetModel().GetWidgetReady(); }));

    EXPECT_FALSE(item.isInteractiveArea({10, 10}));
    item.setCurrentMode(2);
    EXPECT_TRUE(item.isInteractiveArea({10, 10}));
}

TEST_F(WidgetItemsTest, AWidgetShowsItsErrorWhenThePlatformIsGone)
{
    platform.stop();
    auto& item = *dynamic_cast<ElementWidgetItem*>(
        fixture.layerItem().elementItem(fixture.layer().elementManager()->addElement("widget", 0, {50, 50})->id()));
    ASSERT_TRUE(spinUntil([&] { return item.isShowingError(); }));
    EXPECT_FALSE(item.isLoading()) << "a failure does not look like a slow load";
}

TEST(SummaryItemTest, CanBeNeitherResizedNorTurnedAndSwallowsClicks)
{
    SceneFixture fixture{widgets};
    auto& summary = fixture.itemAs<ElementSummaryControlItem>(kSummary);
    EXPECT_FALSE(fixture.element(kSummary).isHorizontallyResizable());
    EXPECT_FALSE(fixture.element(kSummary).isVerticallyResizable());
    EXPECT_FALSE(fixture.element(kSummary).isRotatable());
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setAccepted(false);
    fixture.scene().sendEvent(&summary, &press);
    EXPECT_TRUE(press.isAccepted());
    summary.setAccuracyVisible(false);
    EXPECT_FALSE(fixture.courseware().isModified());
}
