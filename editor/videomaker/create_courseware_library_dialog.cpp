/*
 * Gathers a name, a textbook and a category, and sends them to the platform when Create is
 * clicked. The constructor asks for the categories, and their reply fills the box; until one is
 * chosen the create button stays disabled. Every change of input runs through validate, which
 * alone decides from the fields whether the button is enabled, while create and onCreateLibrary
 * switch it around a request. The dialog closes as accepted only from onCreateLibrary, after the
 * id and name have been stored.
 */
#include "editor/videomaker/create_courseware_library_dialog.h"

#include "base/editor/push_button.h"
#include "base/log_stream.h"
#include "base/widgets/toast_label.h"
#include "editor/web/transport.h"
#include "editor/widgets/views/no_focus_item_delegate.h"
#include "webapi/response.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kFailureToastMs = 5000;

} // namespace

CreateCoursewareLibraryDialog::CreateCoursewareLibraryDialog(QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_nameEdit(new QLineEdit(clientFrame()))
    , m_textbookEdit(new QLineEdit(clientFrame()))
    , m_categoryBox(new QComboBox(clientFrame()))
    , m_createButton(new ztcb::PushButton(tr("Create"), clientFrame()))
{
    setWindowTitle(tr("Create courseware library"));

    const auto label = [this](const QString& text) {
        auto* title = new QLabel(text, clientFrame());
        title->setObjectName(QStringLiteral("title"));
        title->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        return title;
    };
    m_nameEdit->setPlaceholderText(tr("Input name"));
    m_nameEdit->setMaxLength(kMaxNameLength);
    m_textbookEdit->setPlaceholderText(tr("Input textbook"));
    m_textbookEdit->setMaxLength(kMaxTextbookLength);
    // Being editable gives the box its line edit; lineEdit() is null before this, so the calls on
    // it below depend on the order.
    m_categoryBox->setEditable(true);
    m_categoryBox->setItemDelegate(new NoFocusItemDelegate(m_categoryBox));
    m_categoryBox->setPlaceholderText(tr("Input category"));
    m_categoryBox->lineEdit()->setPlaceholderText(tr("Input category"));

    m_createButton->setObjectName(QStringLiteral("normal"));
    m_createButton->setDefault(true);
    m_createButton->setEnabled(false);
    auto* cancel = new ztcb::PushButton(tr("Cancel"), clientFrame());
    cancel->setObjectName(QStringLiteral("normal"));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(m_createButton);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(label(tr("Name")));
    layout->addWidget(m_nameEdit);
    layout->addWidget(label(tr("Textbook")));
    layout->addWidget(m_textbookEdit);
    layout->addWidget(label(tr("Category")));
    layout->addWidget(m_categoryBox);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setFocusPolicy(Qt::StrongFocus);

    Transport::singleton->queryCoursewareCategories({this, &CreateCoursewareLibraryDialog::onQueryCategories});

    connect(m_nameEdit, &QLineEdit::textChanged, this, &CreateCoursewareLibraryDialog::validate);
    connect(m_textbookEdit, &QLineEdit::textChanged, this, &CreateCoursewareLibraryDialog::validate);
    connect(m_categoryBox->lineEdit(), &QLineEdit::editingFinished, this,
            &CreateCoursewareLibraryDialog::repairCategoryText);
    // Remembers the index for repairCategoryText. Choosing a category changes no text field of its
    // own, so the button is checked again here.
    connect(m_categoryBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        m_lastCategoryIndex = index;
        validate();
    });
    connect(m_createButton, &QPushButton::clicked, this, &CreateCoursewareLibraryDialog::create);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Names of blanks alone do not count, matching the trimmed texts that create() sends. For the
// category the index decides and not the text, since only an item carries an id.
void CreateCoursewareLibraryDialog::validate()
{
    m_createButton->setEnabled(!m_nameEdit->text().trimmed().isEmpty() && !m_textbookEdit->text().trimmed().isEmpty()
                               && m_categoryBox->currentIndex() != -1);
}

// Runs when editing of the box's text ends. If "Math" is the current item and the user has typed
// "Mat", the text returns to "Math"; if no category was ever chosen, it becomes empty.
void CreateCoursewareLibraryDialog::repairCategoryText()
{
    // Goes back to the last index noted, which may itself be -1; the text is then cleared below.
    if (m_categoryBox->currentIndex() == -1)
        m_categoryBox->setCurrentIndex(m_lastCategoryIndex);
    const int index = m_categoryBox->currentIndex();
    m_categoryBox->setEditText(index == -1 ? QString() : m_categoryBox->itemText(index));
    validate();
}

void CreateCoursewareLibraryDialog::onQueryCategories(const ztcb::Request&, const ztcb::Response& response)
{
    // After a failure the box has no items, so its index stays -1 and Create cannot be enabled;
    // the dialog can then only be cancelled.
    if (response.status != 0) {
        ztcb::logStream(ztcb::LogLevel::Error).debug()
            << "Failed to query the course categories:" << response.status << response.message;
        ztcb::ToastLabel::showMessage(tr("Failed to query all categories."), this, kFailureToastMs);
    } else {
        // Data that is not an array gives an empty one, and the box stays empty without a message.
        const QJsonArray categories = response.data.toArray();
        for (const QJsonValue& value : categories) {
            const QJsonObject category = value.toObject();
            // The name is what the user sees; the id travels as item data and is read back in
            // create().
            m_categoryBox->addItem(category.value(QStringLiteral("courseCategoryName")).toString(),
                                   category.value(QStringLiteral("courseCategoryId")).toString());
        }
    }
    // Typing in the box never adds a category.
    m_categoryBox->setMaxCount(m_categoryBox->count());
}

void CreateCoursewareLibraryDialog::create()
{
    // Disabled before the request goes out, since a quick second click would send it again.
    m_createButton->setEnabled(false);
    const int index = m_categoryBox->currentIndex();
    // Name and id are both taken from the same item, so text half typed in the box cannot be sent
    // with another category's id.
    const QString categoryName = m_categoryBox->itemText(index);
    m_categoryBox->setEditText(categoryName);
    Transport::singleton->createCoursewareLibrary(m_nameEdit->text().trimmed(), m_textbookEdit->text().trimmed(),
                                                  m_categoryBox->itemData(index).toString(), categoryName,
                                                  {this, &CreateCoursewareLibraryDialog::onCreateLibrary});
}

void CreateCoursewareLibraryDialog::onCreateLibrary(const ztcb::Request&, const ztcb::Response& response)
{
    if (response.status != 0) {
        ztcb::ToastLabel::showMessage(tr("Failure"), this, kFailureToastMs);
        // The dialog stays open with its inputs, ready for another try.
        m_createButton->setEnabled(true);
        return;
    }
    const QJsonObject library = response.data.toObject();
    // The platform's reply supplies the id and name, not the input. They are stored before
    // accept(), because the caller may read them as soon as the dialog ends.
    m_libraryId = library.value(QStringLiteral("libraryId")).toInt();
    m_libraryName = library.value(QStringLiteral("libraryName")).toString();
    accept();
}
