/*
 * Compiles a filter text into a tree once, then tests the current values of the fields against it
 * on each call of Matches. The lexer cuts the text into tokens, and the parser descends from OR
 * through AND and NOT to single conditions, turning names into fields with the caller's finder.
 * Errors in the text are raised during construction with their position, so Matches works on a
 * complete tree. The tree holds plain pointers to the fields, which must outlive it.
 */
#include "platform/data/filter/FilterExpression.h"

#include "platform/data/fields/Field.h"
#include "platform/data/dataset/DataSetBase.h"
#include "platform/data/dataset/ValueCompare.h"

#include <QLocale>
#include <QScopedValueRollback>
#include <vector>

namespace {

// A chain such as "a=1 OR a=1 OR ..." deepens the tree without nesting in the parser, so
// maximumDepth does not stop it. With n conditions it takes 4n - 1 tokens, so 1024 of them (4095
// tokens) still fit.
constexpr size_t maximumTokens = 4096;

enum class TokenKind { Name, Text, Number, Operator, Open, Close, End };

struct Token
{
    TokenKind kind;
    QString text;
    int position; // 1-based
};

enum class Comparison { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

[[noreturn]] void Refuse(const QString &what, int position)
{
    // The position is filled in first, so a "%1" inside the user's own text is not taken for a
    // placeholder.
    throw EDatabaseError(QStringLiteral("Ошибка в выражении фильтра в позиции %1: %2").arg(position).arg(what));
}

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

class Lexer
{
public:
    explicit Lexer(const QString &text) : text(text) {}

    // Works once for each lexer, because the reading position is not reset.
    std::vector<Token> Tokens()
    {
        std::vector<Token> tokens;
        for (;;) {
            while (i < text.size() && text[i].isSpace())
                ++i;
            if (i >= text.size())
                break;
            // The expression is evaluated recursively: its size bounds the depth.
            if (tokens.size() >= maximumTokens)
                Refuse(QStringLiteral("слишком длинное выражение"), int(i) + 1);
            tokens.push_back(Next());
        }
        // The closing token lets the parser look ahead without testing for the end, and gives
        // errors there a position just after the text.
        tokens.push_back({TokenKind::End, QString(), int(text.size()) + 1});
        return tokens;
    }

private:
    // Expects the position on a character that is not a space; each branch that returns leaves it
    // just after the token.
    Token Next()
    {
        const int start = int(i);
        const QChar c = text[i];
        // Keywords come out as names too; the parser tells them apart.
        if (IsNameStart(c)) {
            while (i < text.size() && IsNameChar(text[i]))
                ++i;
            return {TokenKind::Name, text.mid(start, i - start), start + 1};
        }
        if (c == QLatin1Char('['))
            return Bracketed(start);
        if (c == QLatin1Char('\''))
            return Quoted(start);
        // A minus belongs to a number only when a digit follows at once: "-5" is a number, "- 5"
        // is refused.
        if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < text.size() && text[i + 1].isDigit()))
            return Number(start);
        if (c == QLatin1Char('('))
            return ++i, Token{TokenKind::Open, QStringLiteral("("), start + 1};
        if (c == QLatin1Char(')'))
            return ++i, Token{TokenKind::Close, QStringLiteral(")"), start + 1};
        // The two-character signs come first, or "<=" would be read as "<" and then "=".
        for (const char *op : {"<>", "<=", ">=", "=", "<", ">"}) {
            const QString symbol = QString::fromLatin1(op);
            if (text.mid(i, symbol.size()) == symbol) {
                i += symbol.size();
                return {TokenKind::Operator, symbol, start + 1};
            }
        }
        Refuse(QStringLiteral("недопустимый символ \"%1\"").arg(c), start + 1);
    }

    Token Bracketed(int start)
    {
        const qsizetype close = text.indexOf(QLatin1Char(']'), i + 1);
        if (close < 0)
            Refuse(QStringLiteral("не закрыта скобка \"[\""), start + 1);
        // Spaces inside the brackets stay part of the name, so "[Order No]" gives "Order No".
        const QString name = text.mid(i + 1, close - i - 1);
        if (name.trimmed().isEmpty())
            Refuse(QStringLiteral("пустое имя поля"), start + 1);
        i = close + 1;
        return {TokenKind::Name, name, start + 1};
    }

    Token Quoted(int start)
    {
        QString value;
        ++i;
        while (i < text.size()) {
            if (text[i] == QLatin1Char('\'')) {
                // A doubled quote stands for one quote and does not end the text: 'it''s' gives
                // it's.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\'')) {
                    value += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                ++i;
                return {TokenKind::Text, value, start + 1};
            }
            value += text[i++];
        }
        Refuse(QStringLiteral("не закрыта строка"), start + 1);
    }

    Token Number(int start)
    {
        // The first character, a digit or a minus, was already checked by Next.
        ++i;
        while (i < text.size() && (text[i].isDigit() || text[i] == QLatin1Char('.')))
            ++i;
        const QString number = text.mid(start, i - start);
        bool ok = false;
        QLocale::c().toDouble(number, &ok);
        // "1.2.3" fails the conversion, and "12abc" is refused for the letter that follows the
        // digits.
        if (!ok || (i < text.size() && IsNameChar(text[i])))
            Refuse(QStringLiteral("неверное число"), start + 1);
        return {TokenKind::Number, number, start + 1};
    }

    // Only a reference, so the text must live as long as the lexer; the tokens hold copies.
    const QString &text;
    qsizetype i = 0;
};

bool IsKeyword(const Token &token, const char *word)
{
    return token.kind == TokenKind::Name && token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

// An operand: a field, a literal (text or number, kept as written) or NULL.
struct Operand
{
    TField *field = nullptr;
    QVariant literal;
    bool isNumber = false;
    bool isNull = false;
};

// And and Or use both children, Not only the left one. IsNull uses a and negated; Compare uses a,
// b, comparison and the last two flags.
struct TFilterExpression::Node
{
    enum Kind { And, Or, Not, IsNull, Compare } kind;
    std::unique_ptr<Node> left, right;
    Operand a, b;
    Comparison comparison = Comparison::Equal;
    bool negated = false;
    bool caseInsensitive = false;
    // The comparison is with the start of the text; the literal has already lost its star.
    bool partial = false;

    bool Evaluate() const;
};

namespace {

// Swapping the sides turns the sign round, so 5 < Price becomes Price > 5. Equality and inequality
// stay as they are.
Comparison Reversed(Comparison comparison)
{
    switch (comparison) {
    case Comparison::Less: return Comparison::Greater;
    case Comparison::Greater: return Comparison::Less;
    case Comparison::LessOrEqual: return Comparison::GreaterOrEqual;
    case Comparison::GreaterOrEqual: return Comparison::LessOrEqual;
    default: return comparison;
    }
}

bool Holds(Comparison comparison, int order)
{
    switch (comparison) {
    case Comparison::Equal: return order == 0;
    case Comparison::NotEqual: return order != 0;
    case Comparison::Less: return order < 0;
    case Comparison::Greater: return order > 0;
    case Comparison::LessOrEqual: return order <= 0;
    case Comparison::GreaterOrEqual: return order >= 0;
    }
    return false;
}

std::optional<int> CompareLiterals(const Operand &a, const Operand &b, bool caseInsensitive)
{
    // Two numbers compare by value, so 10 is greater than 9; as texts "10" would come before "9".
    // A number against a text is compared as text.
    if (a.isNumber && b.isNumber) {
        const double x = QLocale::c().toDouble(a.literal.toString());
        const double y = QLocale::c().toDouble(b.literal.toString());
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a.literal.toString().compare(b.literal.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

class Parser
{
public:
    Parser(std::vector<Token> tokens, const TFilterExpression::FieldFinder &findField, int options)
        : tokens(std::move(tokens)), findField(findField), options(options)
    {
    }

    std::unique_ptr<TFilterExpression::Node> Parse()
    {
        auto node = ParseOr();
        // A complete expression may be followed only by the end: in "a = 1 b" the b is refused.
        if (Peek().kind != TokenKind::End)
            Refuse(QStringLiteral("лишний текст \"%1\"").arg(Peek().text), Peek().position);
        return node;
    }

private:
    using Node = TFilterExpression::Node;

    const Token &Peek() const { return tokens[next]; }
    // The End token is taken only by ParseOperand, which then raises, so Peek does not run past
    // the last token.
    const Token &Take() { return tokens[next++]; }

    std::unique_ptr<Node> Binary(Node::Kind kind, std::unique_ptr<Node> left, std::unique_ptr<Node> right)
    {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    // OR binds weakest: "a = 1 OR b = 2 AND c = 3" means a = 1 OR (b = 2 AND c = 3). The loop
    // groups equal operators from the left.
    std::unique_ptr<Node> ParseOr()
    {
        auto node = ParseAnd();
        while (IsKeyword(Peek(), "OR")) {
            Take();
            node = Binary(Node::Or, std::move(node), ParseAnd());
        }
        return node;
    }

    std::unique_ptr<Node> ParseAnd()
    {
        auto node = ParseNot();
        while (IsKeyword(Peek(), "AND")) {
            Take();
            node = Binary(Node::And, std::move(node), ParseNot());
        }
        return node;
    }

    std::unique_ptr<Node> ParseNot()
    {
        // Deep nesting would exhaust the stack.
        const QScopedValueRollback<int> nested(depth, depth + 1);
        // The rollback lowers the depth again on leaving, also by exception, so it counts the
        // levels open now and not all conditions. Level 257 is refused.
        if (depth > maximumDepth)
            Refuse(QStringLiteral("слишком глубокая вложенность"), Peek().position);
        if (IsKeyword(Peek(), "NOT")) {
            Take();
            // NOT takes just the next condition or parenthesis, so "NOT a = 1 AND b = 2" means
            // (NOT a = 1) AND b = 2.
            return Binary(Node::Not, ParseNot(), nullptr);
        }
        // Parentheses enclose whole conditions, not operands: "(a) = 1" is refused at the closing
        // parenthesis.
        if (Peek().kind == TokenKind::Open) {
            Take();
            auto node = ParseOr();
            if (Peek().kind != TokenKind::Close)
                Refuse(QStringLiteral("ожидается \")\""), Peek().position);
            Take();
            return node;
        }
        return ParseCondition();
    }

    Operand ParseOperand()
    {
        const Token &token = Take();
        Operand operand;
        switch (token.kind) {
        case TokenKind::Text:
            operand.literal = token.text;
            return operand;
        case TokenKind::Number:
            operand.literal = token.text;
            operand.isNumber = true;
            return operand;
        case TokenKind::Name:
            if (IsKeyword(token, "NULL")) {
                operand.isNull = true;
                return operand;
            }
            // These words cannot be values, so they fall through to the error below instead of
            // being looked up as fields.
            if (IsKeyword(token, "AND") || IsKeyword(token, "OR") || IsKeyword(token, "NOT") || IsKeyword(token, "IS"))
                break;
            operand.field = findField(token.text);
            if (!operand.field)
                Refuse(QStringLiteral("поле \"%1\" не найдено").arg(token.text), token.position);
            return operand;
        default:
            break;
        }
        Refuse(token.kind == TokenKind::End ? QStringLiteral("ожидается значение")
                                            : QStringLiteral("ожидается значение вместо \"%1\"").arg(token.text),
               token.position);
    }

    std::unique_ptr<Node> ParseCondition()
    {
        // Kept for the NULL error below, which is found only after both operands have been read.
        const int start = Peek().position;
        auto node = std::make_unique<Node>();
        node->a = ParseOperand();
        if (IsKeyword(Peek(), "IS")) {
            Take();
            node->kind = Node::IsNull;
            if (IsKeyword(Peek(), "NOT")) {
                Take();
                node->negated = true;
            }
            if (!IsKeyword(Peek(), "NULL"))
                Refuse(QStringLiteral("ожидается NULL"), Peek().position);
            Take();
            return node;
        }
        if (Peek().kind != TokenKind::Operator)
            Refuse(Peek().kind == TokenKind::End ? QStringLiteral("ожидается оператор сравнения")
                                                 : QStringLiteral("ожидается оператор сравнения вместо \"%1\"").arg(Peek().text),
                   Peek().position);
        node->kind = Node::Compare;
        node->comparison = ComparisonOf(Take().text);
        node->b = ParseOperand();
        // Puts the field on the left, because Evaluate takes the rules of comparison from a.field
        // and a partial comparison needs it there. With two fields nothing is swapped.
        if (node->b.field && !node->a.field)
            std::swap(node->a, node->b), node->comparison = Reversed(node->comparison);
        // NULL has no order, so such a filter is refused here instead of matching nothing.
        if ((node->a.isNull || node->b.isNull) && node->comparison != Comparison::Equal &&
            node->comparison != Comparison::NotEqual)
            Refuse(QStringLiteral("NULL сравнивается только через = и <>"), start);
        node->caseInsensitive = options & foCaseInsensitive;
        const QString literal = node->b.literal.toString();
        // Name = 'Ab*' accepts texts that start with "Ab". The star has this meaning only at the
        // end of a text literal, against a field, with = or <>; elsewhere it is an ordinary
        // character. A lone '*' leaves an empty start, which any non-empty text has.
        node->partial = node->a.field && !(options & foNoPartialCompare) && node->b.literal.typeId() == QMetaType::QString &&
                        !node->b.isNumber && literal.endsWith(QLatin1Char('*')) &&
                        (node->comparison == Comparison::Equal || node->comparison == Comparison::NotEqual);
        // Cut once here, so that Evaluate can use the literal as it is for each record.
        if (node->partial)
            node->b.literal = literal.left(literal.size() - 1);
        return node;
    }

    static Comparison ComparisonOf(const QString &symbol)
    {
        if (symbol == QLatin1String("<>")) return Comparison::NotEqual;
        if (symbol == QLatin1String("<")) return Comparison::Less;
        if (symbol == QLatin1String(">")) return Comparison::Greater;
        if (symbol == QLatin1String("<=")) return Comparison::LessOrEqual;
        if (symbol == QLatin1String(">=")) return Comparison::GreaterOrEqual;
        return Comparison::Equal;
    }

    static constexpr int maximumDepth = 256;

    std::vector<Token> tokens;
    size_t next = 0;
    int depth = 0;
    // The finder is not copied, so it must outlive the parser.
    const TFilterExpression::FieldFinder &findField;
    int options;
};

QVariant ValueOf(const Operand &operand)
{
    if (operand.field)
        return operand.field->Value();
    return operand.isNull ? QVariant() : operand.literal;
}

} // namespace

bool TFilterExpression::Node::Evaluate() const
{
    switch (kind) {
    case And:
        return left->Evaluate() && right->Evaluate();
    case Or:
        return left->Evaluate() || right->Evaluate();
    case Not:
        // Logic has two values, not SQL's three: for a null field "a = 1" is false, so "NOT a = 1"
        // is true.
        return !left->Evaluate();
    case IsNull:
        // For a null value IS NULL gives true != false, which is true, and IS NOT NULL gives true
        // != true, which is false.
        return ValueOf(a).isNull() != negated;
    case Compare:
        break;
    }
    const QVariant x = ValueOf(a);
    const QVariant y = ValueOf(b);
    // Against the word NULL, = and <> act like IS NULL and IS NOT NULL. This must come before the
    // next test, which would make them false.
    if (a.isNull || b.isNull) {
        const bool bothNull = x.isNull() && y.isNull();
        return comparison == Comparison::Equal ? bothNull : !bothNull;
    }
    // A null field matches no comparison with a value or another field, not even <>.
    if (x.isNull() || y.isNull())
        return false;
    if (partial) {
        // Uses the field's text, so a whole number 1250 matches '12*'.
        const bool starts = a.field->AsString().startsWith(y.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return comparison == Comparison::Equal ? starts : !starts;
    }
    const std::optional<int> order = a.field ? CompareFieldValue(*a.field, x, y, caseInsensitive)
                                             : CompareLiterals(a, b, caseInsensitive);
    // Without an order between the values no comparison holds, <> included.
    return order && Holds(comparison, *order);
}

TFilterExpression::TFilterExpression(const QString &text, const FieldFinder &findField, int filterOptions)
{
    // The lexer and parser live until the end of this statement, as long as the references they
    // hold are needed.
    root = Parser(Lexer(text).Tokens(), findField, filterOptions).Parse();
}

// Defined here, where Node is complete, because deleting the tree needs its full type.
TFilterExpression::~TFilterExpression() = default;

bool TFilterExpression::Matches() const
{
    return root->Evaluate();
}
