#pragma once

class TIntegerPack;
class TObjectPack;

// Ways of combining a source pack into a destination pack, tested in the order union,
// symmetric difference, subtraction; with none of them Dest becomes a copy of Source.
enum TPackCombineFlag {
    pcUnion = 1,
    pcSubtract = 2,
    pcSymmetricDifference = 4,
};

// Combines the entries (key and data) of Source into Dest as Mode asks. Source may be Dest.
void CombineObjectPacks(TObjectPack *Dest, const TObjectPack *Source, int Mode);
void CombineIntegerPacks(TIntegerPack *Dest, const TIntegerPack *Source, int Mode);
