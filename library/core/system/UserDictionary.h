#pragma once

#include <QString>
#include <QStringList>

// Display names for names of files and data sets: lines NAME=Value, the names in upper case.
class TUserDictionary
{
public:
    // Reads a Windows-1251 text file of lines NAME=Value: empty lines go, each name is put in
    // upper case (Latin letters) and each value cut to 1024 characters. A missing or unreadable
    // file leaves what was loaded.
    void LoadFromFile(const QString &fileName);
    void Clear() { lines.clear(); }
    const QStringList &Lines() const { return lines; }

    // The value of the name in upper case, a plural "S" (or "IES" for "Y") dropped; else the
    // value of the name without its leading and trailing non-letters, put back around it;
    // else Name as given. Names compare without regard to letter case.
    QString Translate(const QString &name) const;

private:
    QStringList lines;
};

// The process-wide dictionary, read from "QuelmDictionary.dic" in the program's folder on the
// first call of LoadUserDictionary.
TUserDictionary &UserDictionary();
void LoadUserDictionary();

// LoadUserDictionary, then the process-wide dictionary's translation.
QString TranslateDictionaryName(const QString &name);

// The file name without folder and extension; its dictionary translation when there is one;
// else, when its letters are all of one case, lower case with an upper-case first character
// ("RIVERS.SHP" gives "Rivers"); else as it is ("MyRivers.shp" gives "MyRivers").
QString FileNameToDisplayName(const QString &fileName);
