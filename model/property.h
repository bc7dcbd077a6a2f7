#pragma once

#include <memory>

namespace ztc {

enum class PropertyType {
    Layout = 1,
    Audio = 2,
    Video = 3,
    Picture = 4,
    Text = 7,
    Shape = 8,
    Table = 9,
    BorderTable = 10,
    LineStyle = 11,
    PenStyle = 12,
    DynamicPanel = 13,
    SummaryControl = 14,
    Widget = 15,
    BackgroundBorder = 16,
    Oral = 17,
    InputText = 18,
    RadioButton = 19,
    CheckBox = 20,
    Wordpad = 21,
};

/// The base of the records in which an element keeps its settings.
class Property
{
public:
    virtual ~Property() = default;
    virtual std::unique_ptr<Property> Clone() const = 0;

    PropertyType GetType() const { return m_type; }

    /// Whether the player dialect writes the record as it stands. Kinds that write its values themselves clear this.
    bool IsGenericOutput() const { return m_genericOutput; }
    void SetGenericOutput(bool genericOutput) { m_genericOutput = genericOutput; }

protected:
    explicit Property(PropertyType type)
        : m_type(type)
    {}
    Property(const Property&) = default;
    Property& operator=(const Property&) = default;

private:
    PropertyType m_type;
    bool m_genericOutput = true;
};

/// Gives a record its type number and its `Clone`:
/// `struct PropertyAudio : PropertyRecord<PropertyAudio, PropertyType::Audio> { ... };`
template <class Record, PropertyType Type>
class PropertyRecord : public Property
{
public:
    static constexpr PropertyType kType = Type;

    PropertyRecord()
        : Property(Type)
    {}

    std::unique_ptr<Property> Clone() const override
    {
        return std::make_unique<Record>(static_cast<const Record&>(*this));
    }
};

} // namespace ztc
