#pragma once

#include <QHash>
#include <QString>

class Page;

namespace ztc {
class Courseware;
class Element;
} // namespace ztc

/// The place, size and look that a new element of each kind gets, centred on the page. A summary control gets its
/// content from the template files shipped in the elements folder, whose pictures join the courseware's resources.
class ElementInitializer
{
public:
    static ElementInitializer* instance();

    void initElement(Page& page, ztc::Element& element) const;
    void initElement(Page& page, const QString& type, ztc::Element& element) const;
    /// For a courseware that no editor page shows, the template content centred on its page size.
    static void initSummaryControlElement(ztc::Courseware& courseware, ztc::Element& element);

private:
    using Init = void (*)(Page&, ztc::Element&);

    ElementInitializer();

    QHash<QString, Init> m_inits;
};
