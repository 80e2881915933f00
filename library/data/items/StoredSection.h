#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class TPropertyStream;

// The elements of a property-stream section kept as read, to be written back unchanged.
class TStoredSection
{
public:
    bool IsEmpty() const { return elements.empty(); }
    // Reads the current section (entered by the caller).
    void Read(TPropertyStream &ps);
    // Writes the elements into the current section.
    void Write(TPropertyStream &ps) const;

private:
    struct Element
    {
        std::uint8_t Kind = 0;
        QString Name;
        QVariant Value;
        std::vector<double> Numbers;
        TStoredSection *Section = nullptr;
    };
    std::vector<Element> elements;
    std::vector<std::shared_ptr<TStoredSection>> sections;
};
