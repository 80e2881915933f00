#pragma once

#include <QFont>
#include <QObject>

// A font seen as an object with published properties, so that a font-typed property is
// stored as its parts: Edit1.Font gives the values Edit1_FontName, Edit1_FontSize and
// Edit1_FontStyle.
class TFontProperties : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)
public:
    enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    explicit TFontProperties(const QFont &font) : font(font) {}

    const QFont &Font() const { return font; }

    QString Name() const { return font.family(); }
    void SetName(const QString &value) { font.setFamily(value); }
    // Points; -1 when the font's size is given in pixels.
    int Size() const { return font.pointSize(); }
    void SetSize(int value);
    TFontStyles Style() const;
    void SetStyle(TFontStyles value);

private:
    QFont font;
};
