#include "editor/undo/elements/replace_image_resource_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/page.h"
#include "editor/services/util/geometry.h"
#include "editor/undo/elements/resource_replacement.h"
#include "editor/undo/step_names.h"
#include "model/elements/element_pic.h"

#include <QPixmap>

namespace undo_cmds {

using namespace resource_replacement;

ReplaceImageResourceCommand::ReplaceImageResourceCommand(Element& element, const QString& file, bool adjust,
                                                         QUndoCommand* parent)
    : ElementUndoCommand(ElementCommandKind::ReplaceResource, element, parent)
    , m_file(file)
    , m_adjust(adjust)
{
    setText(stepName("Replace Picture"));
    const auto* picture = element.model()->As<ztc::ElementPic>();
    if (!picture || !element.page())
        return;
    m_oldOriginId = fromLatin1(picture->GetOriginResId());
    m_oldPictureId = fromLatin1(picture->GetResId());
    m_oldOriginFile = localFile(*element.page(), m_oldOriginId);
    m_oldPictureFile = localFile(*element.page(), m_oldPictureId);
    m_oldPos = element.pos();
    m_oldSize = QSize(element.width(), element.height());
    m_resources.keep(*element.courseware(), {picture->GetOriginResId(), picture->GetResId()});
}

Element* ReplaceImageResourceCommand::target() const
{
    const QList<Element*> found = elements();
    if (found.isEmpty() || !found.first()->model()->As<ztc::ElementPic>())
        return nullptr;
    return found.first();
}

void ReplaceImageResourceCommand::setResource(Element& element, const QString& originId, const QString& id) const
{
    auto& model = *element.model()->As<ztc::ElementPic>();
    model.SetOriginResId(toLatin1(originId));
    model.SetResId(toLatin1(id));
    element.notifyChanged(element_change::ResourceReplaced);
}

bool ReplaceImageResourceCommand::replace(Element& element)
{
    Courseware& document = *courseware();
    const QString id = importFile(document, m_file);
    if (id.isEmpty())
        return false;
    // The store holds the same bytes under another name.
    const QPixmap picture(m_file);
    m_file = localFile(*page(), id);
    if (picture.width() <= 0 || picture.height() <= 0)
        return false;

    setResource(element, id, id);
    if (m_adjust) {
        const QSize size = util::getAdjustSize(QSize(element.width(), element.height()), picture.size());
        element.setRect(element.x() + (element.width() - size.width()) / 2,
                        element.y() + (element.height() - size.height()) / 2, size.width(), size.height());
    } else {
        int width = picture.width();
        int height = picture.height();
        const QSize bound = document.size();
        if (bound.width() < width) {
            height = static_cast<int>(static_cast<double>(height) * bound.width() / width);
            width = bound.width();
        }
        if (bound.height() < height) {
            width = static_cast<int>(static_cast<double>(bound.height()) * width / height);
            height = bound.height();
        }
        element.setSize(width, height);
    }
    m_newId = id;
    m_newRect = element.rect();
    m_resources.keep(document, {toLatin1(id)});
    return true;
}

void ReplaceImageResourceCommand::redo()
{
    Element* element = target();
    if (!element)
        return;
    m_resources.refresh(*courseware());
    if (!m_newId.isEmpty()) {
        m_resources.restore(*courseware());
        setResource(*element, m_newId, m_newId);
        element->setRect(m_newRect.x(), m_newRect.y(), m_newRect.width(), m_newRect.height());
    } else if (!replace(*element)) {
        return;
    }
    element->setAspectRatio(static_cast<double>(element->width()) / element->height());
    element->setModified(true);
    page()->setModified(true);
}

void ReplaceImageResourceCommand::undo()
{
    Element* element = target();
    if (!element)
        return;
    Courseware& document = *courseware();
    m_resources.refresh(document);
    setResource(*element, restoredId(document, m_resources, m_oldOriginId, m_oldOriginFile),
                restoredId(document, m_resources, m_oldPictureId, m_oldPictureFile));
    element->setRect(m_oldPos.x(), m_oldPos.y(), m_oldSize.width(), m_oldSize.height());
    if (m_oldSize.height() > 0)
        element->setAspectRatio(static_cast<double>(m_oldSize.width()) / m_oldSize.height());
    restoreModifiedFlags();
}

} // namespace undo_cmds
