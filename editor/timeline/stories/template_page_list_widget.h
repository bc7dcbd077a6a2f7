#pragma once

#include "editor/document/courseware/courseware.h"

#include <QFrame>

class PageSnapshotGrab;

/// The picker from which a new page is made: a scrolling grid, two cells wide, of a courseware's story pages, each
/// its title over its thumbnail, and a last cell "Empty page". Pressing a thumbnail reports that page's id, or 0 for
/// the empty page, and closes the picker. Built once; thumbnails that the pages lack are made while it is open and
/// shown as they arrive. The courseware is borrowed. GUI thread only.
class TemplatePageListWidget : public QFrame
{
    Q_OBJECT

public:
    /// The thumbnails' width, in pixels.
    static constexpr int kThumbnailWidth = 130;

    TemplatePageListWidget(Courseware* courseware, QWidget* parent);
    ~TemplatePageListWidget() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void pageClicked(int pageId);

private:
    void setupUi(Courseware* courseware);

    PageSnapshotGrab* m_grabber = nullptr;
};
