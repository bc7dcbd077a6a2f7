#include "player/core/util.h"

#include "base/json.h"
#include "base/log_stream.h"
#include "base/util.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_white_board.h"
#include "model/elements/laser_manager.h"
#include "parser/element_type.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/page.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <optional>

namespace ztcp::util {

namespace {

/// The array under `key` in a JSON file, empty when there is none; nothing when the file cannot be opened.
std::optional<QJsonArray> readNodes(const QString& path, const char* key)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "Can't open the file!" << path;
        return std::nullopt;
    }
    return ztcb::readJson(file.readAll()).object().value(key).toArray();
}

qint64 parseTime(const QJsonValue& text)
{
    return ztcb::util::stringToMilliseconds(text.toString());
}

/// Reads "x,y|x,y" and skips whatever is no pair.
std::vector<ztc::PointF> parsePoints(const QString& text)
{
    std::vector<ztc::PointF> points;
    for (const QStringRef& piece : text.splitRef('|')) {
        if (const QVector<QStringRef> pair = piece.split(','); pair.size() == 2)
            points.push_back({pair[0].toDouble(), pair[1].toDouble()});
    }
    return points;
}

ztc::WhiteData parseWhiteData(const QJsonObject& node, qint64 startTime)
{
    ztc::WhiteData data;
    data.drawTime = static_cast<int>(parseTime(node["drawtime"]) - startTime);
    if (!node["erasetime"].toString().isEmpty())
        data.eraseTime = static_cast<int>(parseTime(node["erasetime"]) - startTime);
    data.text = node["text"].toString().replace('\v', '\n').toStdString();
    data.color = node["color"].toString().toStdString();
    data.pen = node["pen"].toDouble();
    data.type = node["type"].toInt();
    data.font = node["font"].toInt();
    data.points = parsePoints(node["points"].toString());
    if (data.type == ztc::WhiteData::kBrushType) {
        data.brushSize = node["brushsize"].toDouble(data.brushSize);
        data.canvasWidth = node["canvaswidth"].toDouble();
        parseStrPressures(node["pressures"].toString(), data.pressures);
    }
    return data;
}

const ztc::Element* firstImage(const ztc::Layer& layer)
{
    for (const ztc::Element* element : layer.GetElements()) {
        if (element->GetTypeName() == ztc::ElementPic::kTypeName)
            return element;
    }
    return nullptr;
}

} // namespace

bool isShapeElementType(const QString& type)
{
    return ztcparser::util::IsShapeType(type.toStdString());
}

bool isLineElementType(const QString& type)
{
    return ztcparser::util::IsLineType(type.toStdString());
}

QString changedElementProperty(ElementChange change)
{
    switch (change) {
    case ElementChange::VisibleChange:
        return QStringLiteral("visible");
    case ElementChange::TextChange:
        return QStringLiteral("text");
    case ElementChange::StateChange:
        return QStringLiteral("state");
    case ElementChange::CheckedChange:
        return QStringLiteral("checked");
    default:
        return {};
    }
}

bool isRecordableState(const QString& name)
{
    return !name.isEmpty() && name != state_name::kHover && name != state_name::kPressed
           && name != state_name::kDragOver;
}

void parseStrPressures(const QString& text, std::vector<double>& pressures)
{
    for (const QStringRef& piece : text.splitRef('|', Qt::SkipEmptyParts))
        pressures.push_back(piece.toDouble());
}

bool initWhiteBoardFromFile(ztc::ElementWhiteBoard& board, const QString& path, qint64 startTime)
{
    if (board.IsLoaded())
        return true;
    const std::optional<QJsonArray> nodes = readNodes(path, "whiteBoardPen");
    if (!nodes)
        return false;

    for (const QJsonValue& node : *nodes) {
        ztc::WhiteData data = parseWhiteData(node.toObject(), startTime);
        const int drawTime = data.drawTime;
        board.AddNode(drawTime, std::move(data));
    }
    board.SetLoaded(true);
    return true;
}

bool initLaserFromFile(ztc::LaserManager& laser, const QString& path)
{
    // Most coursewares have no track, which is not worth a line in the log.
    if (!QFile::exists(path))
        return false;
    const std::optional<QJsonArray> nodes = readNodes(path, "laserPen");
    if (!nodes)
        return false;

    for (const QJsonValue& node : *nodes) {
        ztc::LaserManager::LaserData data;
        data.drawTime = parseTime(node["drawtime"]);
        data.page = std::max(node["page"].toInt(), 1) - 1;
        data.points = parsePoints(node["points"].toString());
        laser.AddLaserNode(std::move(data));
    }
    return true;
}

QRectF calcImageRect(const ztc::PropertyLayout& layout, const Page& page)
{
    if (!layout.isAutoAdjust || layout.height == 0)
        return QRectF(layout.x, layout.y, layout.width, layout.height);

    qint64 height = page.height();
    qint64 width = height * layout.width / layout.height;
    if (width > page.width() && layout.width != 0) {
        width = page.width();
        height = std::min(height, width * layout.height / layout.width);
    }
    const qint64 x = (page.width() - width) / 2;
    const qint64 y = (page.height() - height) / 2;
    return QRectF(x, y, width, height);
}

QRectF calcFirstImageRect(const Page& page)
{
    for (int index = page.value()->GetLayerCount() - 1; index >= 0; --index) {
        if (const ztc::Element* image = firstImage(*page.value()->GetLayerAt(index)))
            return calcImageRect(image->GetLayout(), page);
    }
    return {};
}

} // namespace ztcp::util
