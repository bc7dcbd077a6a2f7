#pragma once

#include "editor/canvas/view/canvas_document.h"

class Element;
class PageGraphicsView;

/// The file behind the first selected picture, sound or video of a canvas view: replaced by one the user chooses, or
/// saved out as a copy. The replacements are yielded through the view, which owns this.
class CanvasMediaFiles
{
public:
    explicit CanvasMediaFiles(PageGraphicsView& view);

    /// `keepSize` keeps a picture's size.
    void replaceFile(bool keepSize);
    void saveAsFile();

private:
    const Element* firstSelectedElement() const;
    void replaceImage(const Element& element, bool keepSize);
    void replaceAudio(const Element& element);
    void replaceVideo(const Element& element);

    PageGraphicsView& m_view;
    CanvasDocument m_document;
};
