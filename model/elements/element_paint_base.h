#pragma once

#include "model/element.h"
#include "model/point.h"

#include <string>
#include <utility>
#include <vector>

namespace ztc {

/// What shapes and lines share. The editor draws them from their points; before a save it renders each one into a
/// picture resource, which is what the player shows.
class ElementPaintBase : public Element
{
public:
    /// The rendered picture.
    const std::string& GetResId() const { return m_resId; }
    void SetResId(std::string resId) { m_resId = std::move(resId); }

    /// Number and meaning of the points depend on the kind. Indexes out of range change nothing and read as (0, 0).
    const std::vector<Point>& GetPoints() const { return m_points; }
    void SetPoints(std::vector<Point> points) { m_points = std::move(points); }
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    Point GetPointAt(int index) const;
    void AddPoint(Point point) { m_points.push_back(point); }
    void SetPoint(int index, Point point);
    void RemovePoint(int index);

    /// The origin geometry, which the model only stores for the editor.
    int GetOriginX() const { return m_originX; }
    void SetOriginX(int x) { m_originX = x; }
    int GetOriginY() const { return m_originY; }
    void SetOriginY(int y) { m_originY = y; }
    int GetOriginWidth() const { return m_originWidth; }
    void SetOriginWidth(int width) { m_originWidth = width; }
    int GetOriginHeight() const { return m_originHeight; }
    void SetOriginHeight(int height) { m_originHeight = height; }
    int GetOriginRotation() const { return m_originRotation; }
    void SetOriginRotation(int rotation) { m_originRotation = rotation; }
    int GetOriginAlpha() const { return m_originAlpha; }
    void SetOriginAlpha(int alpha) { m_originAlpha = alpha; }

    void MapNewResource(const std::string& oldId, const std::string& newId) override;
    void CollectResources(ResourceIdSet& ids, ResourceScope scope) const override;

protected:
    ElementPaintBase(std::string typeName, int id)
        : Element(std::move(typeName), id)
    {}

private:
    std::vector<Point> m_points;
    std::string m_resId;
    int m_originX = 0;
    int m_originY = 0;
    int m_originWidth = 0;
    int m_originHeight = 0;
    int m_originRotation = 0;
    int m_originAlpha = 100;
};

} // namespace ztc
