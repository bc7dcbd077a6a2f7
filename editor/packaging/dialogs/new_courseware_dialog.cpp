#include "editor/packaging/dialogs/new_courseware_dialog.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <iterator>

namespace {

/// The template buttons' object names, by template index: the style sheet and the event filter know them by these.
constexpr const char* kTemplateNames[] = {"ratio169", "ratio916", "video_temp"};

/// What each template makes, by template index, shown under its picture.
constexpr const char* kTemplateTitles[] = {
    QT_TRANSLATE_NOOP("NewCoursewareDialog", "Pages 16:9"),
    QT_TRANSLATE_NOOP("NewCoursewareDialog", "Pages 9:16"),
    QT_TRANSLATE_NOOP("NewCoursewareDialog", "Video courseware"),
};
static_assert(std::size(kTemplateTitles) == std::size(kTemplateNames));

constexpr int kTitleGap = 8;

} // namespace

NewCoursewareDialog::NewCoursewareDialog(QWidget* parent)
    // No title bar and no close button, as there is no leaving it without a choice; its own title heads it. Without
    // the frameless hint a window manager draws an empty strip above it, or none but then places it in a corner.
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_templates(new QButtonGroup(this))
{
    auto* title = new QLabel(tr("Select Courseware Template"), this);
    title->setObjectName("title");

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 40, 0, 0);
    row->setSpacing(0);
    m_templates->setExclusive(true);
    for (int index = 0; index < int(std::size(kTemplateNames)); ++index) {
        auto* button = new QPushButton(this);
        button->setObjectName(kTemplateNames[index]);
        button->setCheckable(true);
        button->setFlat(true);
        button->setChecked(index == Ratio16To9);
        button->installEventFilter(this);
        m_templates->addButton(button, index);
        // The picture alone does not say what the template makes: its name goes under it.
        const QString name = tr(kTemplateTitles[index]);
        button->setToolTip(name);
        button->setAccessibleName(name);
        auto* title = new QLabel(name, this);
        title->setObjectName("template_title");
        title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        auto* column = new QVBoxLayout;
        column->setSpacing(kTitleGap);
        column->addWidget(button, 0, Qt::AlignHCenter);
        column->addWidget(title);
        row->addLayout(column);
    }

    auto* create = new QPushButton(tr("Create"), this);
    create->setObjectName("create");
    create->setFlat(true);
    create->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addLayout(row);
    layout->addStretch();
    layout->addWidget(create, 0, Qt::AlignHCenter);

    connect(create, &QPushButton::clicked, this, &NewCoursewareDialog::onCreateClicked);
}

bool NewCoursewareDialog::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int index = 0; index < int(std::size(kTemplateNames)); ++index) {
            if (object->objectName() == QLatin1String(kTemplateNames[index])) {
                event->accept();
                choose(index);
                return true;
            }
        }
    }
    return QDialog::eventFilter(object, event);
}

void NewCoursewareDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void NewCoursewareDialog::closeEvent(QCloseEvent* event)
{
    if (m_templateIndex == NoTemplate) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void NewCoursewareDialog::setVisible(bool visible)
{
    // A window without a frame is placed by the window system as it likes, unless it is placed before it is made.
    if (const QWidget* parent = parentWidget(); visible && parent && !testAttribute(Qt::WA_Moved)) {
        ensurePolished();
        if (layout())
            layout()->activate();
        QRect placed(QPoint(), size());
        placed.moveCenter(parent->window()->frameGeometry().center());
        move(placed.topLeft());
    }
    QDialog::setVisible(visible);
}

void NewCoursewareDialog::onCreateClicked()
{
    const int checked = m_templates->checkedId();
    choose(checked == Ratio9To16 ? Ratio9To16 : checked == Ratio16To9 ? Ratio16To9 : VideoCourseware);
}

void NewCoursewareDialog::choose(int index)
{
    m_templateIndex = index;
    accept();
}
