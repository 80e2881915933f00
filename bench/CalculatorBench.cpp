// The expression calculator against muparser on the same expressions, after checking that both
// give the same values: from text (our Evaluate against muparser's SetExpr and Eval each time)
// and per record (our Calculate on each of 1,000,000 records of five real columns against
// muparser's Eval on bound variables, each side's best of three passes). Prints both rates and
// the ratio ours/muparser (target: at least 1 in both).
#include "library/browsers/calculator/ExpressionCalculator.h"
#include "library/browsers/names/DatasetCalculator.h"

#include <muParser.h>

#include <QCoreApplication>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct ExpressionPair
{
    const char *ours;
    const char *muparser;
};

const ExpressionPair Expressions[] = {
    {"2+3*4", "2+3*4"},
    {"(A+B)*C-D/E", "(A+B)*C-D/E"},
    {"SQRT(A*A+B*B)", "sqrt(A*A+B*B)"},
    {"SIN(A)*COS(B)+LN(C+1)", "sin(A)*cos(B)+ln(C+1)"},
    {"IF(A>B,A-B,B-A)", "A>B?A-B:B-A"},
    {"MIN(A,B,C)+MAX(D,E)", "min(A,B,C)+max(D,E)"},
};

constexpr int ColumnCount = 5;
const char *const ColumnNames[ColumnCount] = {"A", "B", "C", "D", "E"};

// Five real columns in memory, read as the calculator's dataset reads fields.
class ColumnTable : public CalculatorDataset
{
public:
    explicit ColumnTable(std::size_t records)
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> values(0.5, 100.0);
        for (int c = 0; c < ColumnCount; ++c) {
            columns[c].resize(records);
            for (double &value : columns[c])
                value = values(random);
            fields[c] = std::make_unique<Column>(*this, c);
            names[c] = QString::fromLatin1(ColumnNames[c]);
        }
        RenewFieldSetStamp();
    }

    bool Active() const override { return true; }
    int FieldCount() const override { return ColumnCount; }
    CalculatorField *Field(int index) const override { return fields[index].get(); }
    // Names come upper-cased from the calculator: an exact match first, as a dataset's field
    // index would find it, then the match ignoring case.
    CalculatorField *FindField(const QString &name) const override
    {
        for (int c = 0; c < ColumnCount; ++c)
            if (names[c] == name)
                return fields[c].get();
        for (int c = 0; c < ColumnCount; ++c)
            if (names[c].compare(name, Qt::CaseInsensitive) == 0)
                return fields[c].get();
        return nullptr;
    }
    int RecordCount() const override { return int(columns[0].size()); }
    void First() override { row = 0; }
    void Next() override { ++row; }
    bool Eof() const override { return row >= columns[0].size(); }
    // The calculator asks for the table's own columns: each is read in place.
    bool ReadFiniteReals(const RealVariable *const *variables, std::size_t count, double *values) const override
    {
        for (std::size_t i = 0; i < count; ++i) {
            values[i] = static_cast<const Column *>(variables[i])->ValueAt(row);
            if (!std::isfinite(values[i]))
                return false;
        }
        return true;
    }

    double Value(int column) const { return columns[column][row]; }
    std::size_t Row() const { return row; }

private:
    class Column final : public CalculatorField
    {
    public:
        Column(const ColumnTable &table, int index)
            : values(table.columns[index].data()), row(table.row), name(ColumnNames[index])
        {
        }
        QString FieldName() const override { return name; }
        QString DisplayName() const override { return name; }
        CalculatorFieldClass FieldClass() const override { return CalculatorFieldClass::Float; }
        bool IsDataField() const override { return true; }
        bool IsNull() const override { return false; }
        qint32 AsInteger() const override { return qint32(AsFloat()); }
        double AsFloat() const override { return values[row]; }
        double ValueAt(std::size_t at) const { return values[at]; }
        QString AsString() const override { return QString::number(AsFloat()); }
        bool AsBoolean() const override { return AsFloat() != 0; }
        TDateTime AsDateTime() const override { return AsFloat(); }
        QString DisplayText() const override { return AsString(); }

    private:
        const double *values; // the column's, which keeps its size
        const std::size_t &row;
        QString name;
    };

    std::array<std::vector<double>, ColumnCount> columns;
    std::array<std::unique_ptr<Column>, ColumnCount> fields;
    std::array<QString, ColumnCount> names;
    std::size_t row = 0;
};

struct Peer
{
    mu::Parser parser;
    std::array<double, ColumnCount> variables{};

    Peer()
    {
        for (int c = 0; c < ColumnCount; ++c)
            parser.DefineVar(ColumnNames[c], &variables[c]);
    }
};

// Clears the upper halves of the vector registers, which the C library's wide memset and
// memcpy leave in use: while they are, every SSE instruction pays for merging them, whichever
// side happens to run after them.
void ClearUpperVectorState()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx"))
        asm volatile("vzeroupper");
#endif
}

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void PrintRates(const char *what, double count, double ours, double peer)
{
    std::printf("%-24s ours %12.0f/s  muparser %12.0f/s  ratio ours/muparser %.2f\n", what, count / ours,
                count / peer, peer / ours);
}

bool SameValue(double a, double b)
{
    return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b));
}

// Both give the same values on the first records; false (and a message) when they do not.
bool CheckSameValues(ColumnTable &table, TDatasetCalculator &ours, Peer &peer)
{
    for (const ExpressionPair &pair : Expressions) {
        ours.SetExpression(QString::fromLatin1(pair.ours));
        peer.parser.SetExpr(pair.muparser);
        table.First();
        for (int record = 0; record < 100; ++record, table.Next()) {
            for (int c = 0; c < ColumnCount; ++c)
                peer.variables[c] = table.Value(c);
            ours.Calculate();
            const double expected = peer.parser.Eval();
            if (!IsNumberKind(ours.LastResult.Kind) || !SameValue(NumberValue(ours.LastResult), expected)) {
                std::printf("%s differs: %g against %g\n", pair.ours, NumberValue(ours.LastResult), expected);
                return false;
            }
        }
    }
    return true;
}

void FromText(ColumnTable &table, TDatasetCalculator &ours, Peer &peer)
{
    constexpr int rounds = 50000;
    table.First();
    for (int c = 0; c < ColumnCount; ++c)
        peer.variables[c] = table.Value(c);
    double sink = 0;
    TExpResult result;
    const auto oursStart = Clock::now();
    for (int round = 0; round < rounds; ++round)
        for (const ExpressionPair &pair : Expressions) {
            ours.Evaluate(QString::fromLatin1(pair.ours), result);
            sink += NumberValue(result);
        }
    const double oursSeconds = Seconds(oursStart);
    const auto peerStart = Clock::now();
    for (int round = 0; round < rounds; ++round)
        for (const ExpressionPair &pair : Expressions) {
            peer.parser.SetExpr(pair.muparser);
            sink -= peer.parser.Eval();
        }
    const double peerSeconds = Seconds(peerStart);
    PrintRates("from text", double(rounds) * std::size(Expressions), oursSeconds, peerSeconds);
    if (std::fabs(sink) > 1e-3 * rounds)
        std::printf("(totals differ: %g)\n", sink);
}

// One pass of ours over every record; the total of the values.
double OursPass(ColumnTable &table, TDatasetCalculator &ours)
{
    double sum = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        ours.Calculate();
        sum += NumberValue(ours.LastResult);
    }
    return sum;
}

double PeerPass(ColumnTable &table, Peer &peer)
{
    double sum = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        for (int c = 0; c < ColumnCount; ++c)
            peer.variables[c] = table.Value(c);
        sum += peer.parser.Eval();
    }
    return sum;
}

// The seconds of one pass, which leaves its total in Sum.
template <typename Pass>
double TimedPass(Pass pass, double &sum)
{
    ClearUpperVectorState();
    const auto start = Clock::now();
    sum = pass();
    return Seconds(start);
}

// Each side's time is its fastest of three passes, the two taking turns, so that neither gains
// by going second nor loses to a moment of the machine's.
void PerRecord(ColumnTable &table, TDatasetCalculator &ours, Peer &peer)
{
    constexpr int rounds = 3;
    double oursTotal = 0;
    double peerTotal = 0;
    for (const ExpressionPair &pair : Expressions) {
        // Each side reads its expression before the timing: ours compiles it at its second
        // evaluation, muparser at its first.
        ours.SetExpression(QString::fromLatin1(pair.ours));
        table.First();
        ours.Calculate();
        ours.Calculate();
        peer.parser.SetExpr(pair.muparser);
        peer.parser.Eval();
        double oursSeconds = 1e300;
        double peerSeconds = 1e300;
        double oursSum = 0;
        double peerSum = 0;
        for (int round = 0; round < rounds; ++round) {
            oursSeconds = std::min(oursSeconds, TimedPass([&] { return OursPass(table, ours); }, oursSum));
            peerSeconds = std::min(peerSeconds, TimedPass([&] { return PeerPass(table, peer); }, peerSum));
        }
        PrintRates(pair.ours, table.RecordCount(), oursSeconds, peerSeconds);
        if (std::fabs(oursSum - peerSum) > 1e-6 * table.RecordCount())
            std::printf("(totals differ: %g)\n", oursSum - peerSum);
        oursTotal += oursSeconds;
        peerTotal += peerSeconds;
    }
    PrintRates("per record, all", double(table.RecordCount()) * std::size(Expressions), oursTotal, peerTotal);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    ColumnTable table(1000000);
    TDatasetCalculator ours;
    ours.SetDataset(&table);
    Peer peer;
    if (!CheckSameValues(table, ours, peer))
        return 1;
    // "--per-record" leaves out the from-text rounds, for profiling the per-record path alone.
    if (QCoreApplication::arguments().value(1) != QLatin1String("--per-record"))
        FromText(table, ours, peer);
    PerRecord(table, ours, peer);
    return 0;
}
