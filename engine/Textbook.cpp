#include "engine/Textbook.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "engine/Operators.h"
#include "engine/Utf8.h"

namespace tavrel {
namespace {

using namespace std::string_view_literals;

struct TRefused {
    TTextbookRefusal refusal;
};

// A letter that may name a variable, upper-cased; 0 for any other.
char32_t NameLetter(char32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 'a' + 'A';
    if (cp >= 'A' && cp <= 'Z') return cp;
    if (cp >= 0x0430 && cp <= 0x044F) return cp - 0x20;  // а…я
    if (cp >= 0x0410 && cp <= 0x042F) return cp;         // А…Я
    if (cp == 0x0451 || cp == 0x0401) return 0x0401;     // ё, Ё
    return 0;
}

bool IsOverline(char32_t cp) { return cp == 0x0304 || cp == 0x0305; }

// A Latin letter printed with its bar as one character (ā, ȳ): the letter
// under it, or 0.
char32_t UnderMacron(char32_t cp) {
    switch (cp) {
        case U'ā':
        case U'Ā':
            return 'A';
        case U'ē':
        case U'Ē':
            return 'E';
        case U'ī':
        case U'Ī':
            return 'I';
        case U'ō':
        case U'Ō':
            return 'O';
        case U'ū':
        case U'Ū':
            return 'U';
        case U'ȳ':
        case U'Ȳ':
            return 'Y';
        default:
            return 0;
    }
}
bool IsSubscriptDigit(char32_t cp) { return cp >= 0x2080 && cp <= 0x2089; }

// The Latin and Cyrillic letters a reader cannot tell apart in print, in
// the upper case names are kept in: those alike as capitals (A В С Е Н К М
// О Р Т Х) and Y, alike as the small y and у.
constexpr std::pair<char32_t, char32_t> kLookAlikes[] = {
    {U'A', U'А'}, {U'B', U'В'}, {U'C', U'С'}, {U'E', U'Е'}, {U'H', U'Н'}, {U'K', U'К'},
    {U'M', U'М'}, {U'O', U'О'}, {U'P', U'Р'}, {U'T', U'Т'}, {U'X', U'Х'}, {U'Y', U'У'},
};

// The letter of the other script that looks like an upper-case name letter;
// 0 for none.
char32_t LookAlike(char32_t letter) {
    for (const auto& [latin, cyrillic] : kLookAlikes) {
        if (letter == latin) return cyrillic;
        if (letter == cyrillic) return latin;
    }
    return 0;
}

enum class TKind {
    Name,
    Const,
    Neg,      // ¬ !
    Tilde,    // ~: negation before an operand, equivalence between two
    Postfix,  // ' ′ and an overline not over a letter
    Binary,   // a two-place operator of the language, by its code
    Xor,
    Nand,
    Nor,
    Open,
    Close,
    End,
};

// The reader's own operators, which the language lacks, as node codes
// beside those of kOperators.
constexpr char kXor = '+', kNand = '/', kNor = '_';

// The language's binary operators from the loosest to the tightest: the
// levels of a chain.
constexpr std::array<char, kOperators.size() - 1> BinaryLevels() {
    std::array<char, kOperators.size() - 1> levels{};
    size_t at = 0;
    for (int precedence = 1; precedence <= static_cast<int>(kOperators.size()); ++precedence)
        for (const TOperator& op : kOperators)
            if (op.precedence == precedence && op.grouping != TGrouping::Prefix)
                levels[at++] = op.code;
    return levels;
}
inline constexpr auto kLevels = BinaryLevels();

bool IsUnranked(TKind k) { return k == TKind::Xor || k == TKind::Nand || k == TKind::Nor; }

struct TToken {
    TKind kind = TKind::End;
    size_t offset = 0, size = 0;  // bytes of the input
    std::string name;             // Name: upper-case letter and digits
    std::string typed;            // Name: the letter as typed, then the digits
    int bars = 0;                 // Name: overlines over it
    bool value = false;           // Const
    bool star = false;            // Binary '&' typed as "*"
    char code = 0;                // Binary: the operator's code
};

// The operator code of a symbol: the textbook's own, as kOperators spells
// it, or a stand-in books and keyboards use for it; 0 for any other.
char OperatorCodeOf(char32_t cp) {
    for (const TOperator& op : kOperators) {
        char32_t symbol = 0;
        if (DecodeUtf8(op.symbol, 0, symbol) == op.symbol.size() && symbol == cp) return op.code;
    }
    switch (cp) {
        case U'!':
            return '!';
        case U'&':
        case U'·':
        case U'⋅':
        case U'∙':
        case U'*':
            return '&';
        case U'+':
            return '|';
        case U'⇒':
        case U'⊃':
            return '>';
        case U'⇔':
        case U'≡':
            return '?';
        default:
            return 0;
    }
}

TKind SymbolKind(char32_t cp) {
    if (const char code = OperatorCodeOf(cp)) return IsPrefix(code) ? TKind::Neg : TKind::Binary;
    switch (cp) {
        case U'~':
            return TKind::Tilde;
        case U'\'':
        case U'′':
            return TKind::Postfix;
        case U'⊕':
        case U'≢':
            return TKind::Xor;
        case U'|':
        case U'↑':
            return TKind::Nand;
        case U'↓':
            return TKind::Nor;
        case U'(':
            return TKind::Open;
        case U')':
            return TKind::Close;
        default:
            return TKind::End;  // not a symbol of the notation
    }
}

class TReader {
public:
    explicit TReader(std::string_view text) : text_(text) {}

    void Read(TTextbookReading& reading) {
        Lex();
        if (tokens_.front().kind == TKind::End) Refuse("Пустое выражение.", tokens_.front());
        const int top = ParseGroup(0);
        if (Peek().kind == TKind::Close) Refuse("Лишняя закрывающая скобка «)».", Peek());
        reading.text = Unmarked(Print(top, false), reading.signs);
        reading.signedText = Print(top, true);
    }

    std::vector<std::string> LookAlikeHints() const {
        // Each name once, as first typed, in the order of first appearance.
        std::map<std::string, size_t> seen;  // upper-case name → index in `names`
        std::vector<const TToken*> names;
        for (const TToken& t : tokens_)
            if (t.kind == TKind::Name && seen.emplace(t.name, names.size()).second)
                names.push_back(&t);
        std::vector<std::pair<size_t, size_t>> pairs;
        for (size_t i = 0; i < names.size(); ++i) {
            char32_t letter = 0;
            const size_t size = DecodeUtf8(names[i]->name, 0, letter);
            const char32_t twin = LookAlike(letter);
            if (twin == 0) continue;
            std::string other;
            AppendUtf8(other, twin);
            other += names[i]->name.substr(size);
            const auto found = seen.find(other);
            if (found != seen.end() && found->second > i) pairs.emplace_back(i, found->second);
        }
        std::vector<std::string> hints;
        for (const auto& [first, second] : pairs)
            hints.push_back("имена «" + names[first]->typed + "» и «" + names[second]->typed +
                            "» различаются только латинской и русской буквой; это две разные "
                            "переменные.");
        return hints;
    }

private:
    struct TNode {
        // 'v' a variable, '0' '1' a constant, an operator's code of
        // kOperators, or kXor, kNand, kNor.
        char code = 'v';
        std::string name;  // Var
        int count = 0;     // Not: how many
        std::vector<int> operands;
        int brackets = 0;  // the user's, around this node
    };

    [[noreturn]] void Refuse(const std::string& message, const TToken& at) {
        throw TRefused{{message, at.offset, std::string(text_.substr(at.offset, at.size)), false}};
    }
    std::string Symbol(const TToken& t) const {
        return std::string(text_.substr(t.offset, t.size));
    }
    // A symbol as a message quotes it, for a terminal to show.
    std::string Shown(const TToken& t) const { return TerminalText(Symbol(t)); }

    void Lex() {
        size_t i = 0;
        while (i < text_.size()) {
            char32_t cp = 0;
            const size_t size = DecodeUtf8(text_, i, cp);
            if (size == 0) throw TRefused{{"Текст не в кодировке UTF-8.", i, "", true}};
            if (cp == ' ' || cp == '\t' || cp == '\r' || cp == '\n' || cp == 0xA0) {
                i += size;
                continue;
            }
            TToken t;
            t.offset = i;
            const char32_t barred = UnderMacron(cp);
            if (const char32_t letter = barred ? barred : NameLetter(cp)) {
                t.kind = TKind::Name;
                t.bars = barred != 0;
                AppendUtf8(t.name, letter);
                // A barred letter's small forms are its odd code points.
                AppendUtf8(t.typed, barred ? ((cp & 1) ? barred - 'A' + 'a' : barred) : cp);
                i += size;
                // Digits, plain or subscript, and overlines belong to the letter.
                while (i < text_.size()) {
                    const size_t next = DecodeUtf8(text_, i, cp);
                    if (next == 0) break;
                    if ((cp >= '0' && cp <= '9') || IsSubscriptDigit(cp)) {
                        const char digit = static_cast<char>(cp <= '9' ? cp : '0' + (cp - 0x2080));
                        t.name += digit;
                        t.typed += digit;
                    } else if (IsOverline(cp))
                        ++t.bars;
                    else
                        break;
                    i += next;
                }
            } else if (cp >= '0' && cp <= '9') {
                while (i < text_.size() && text_[i] >= '0' && text_[i] <= '9') ++i;
                t.size = i - t.offset;
                const std::string digits = Symbol(t);
                if (digits != "0" && digits != "1")
                    Refuse(
                        "Константа — это 0 или 1, а «" + TerminalText(digits) + "» не константа.",
                        t);
                t.kind = TKind::Const;
                t.value = digits == "1";
            } else if (const auto [arrow, code] = Arrow(i); code != 0) {
                t.kind = TKind::Binary;
                t.code = code;
                i += arrow.size();
            } else {
                t.kind = IsOverline(cp) ? TKind::Postfix : SymbolKind(cp);
                t.code = OperatorCodeOf(cp);
                t.star = cp == '*';
                i += size;
                if (t.kind == TKind::End) {
                    t.size = i - t.offset;
                    Refuse("Знак «" + Shown(t) + "» не относится к книжной записи формул.", t);
                }
            }
            t.size = i - t.offset;
            tokens_.push_back(std::move(t));
        }
        TToken end;
        end.offset = text_.size();
        tokens_.push_back(end);
    }

    // The arrow typed at i, the language's word or its double stand-in,
    // with its operator's code; code 0 for none.
    std::pair<std::string_view, char> Arrow(size_t i) const {
        for (const auto& [arrow, code] :
             {std::pair(OperatorWord('?'), '?'), std::pair("<=>"sv, '?'),
              std::pair(OperatorWord('>'), '>'), std::pair("=>"sv, '>')})
            if (text_.substr(i, arrow.size()) == arrow) return {arrow, code};
        return {{}, 0};
    }

    const TToken& Peek() const { return tokens_[next_]; }
    const TToken& Take() { return tokens_[next_++]; }

    bool StartsOperand(TKind k) const {
        return k == TKind::Name || k == TKind::Const || k == TKind::Open || k == TKind::Neg;
    }

    int Add(TNode node) {
        nodes_.push_back(std::move(node));
        return static_cast<int>(nodes_.size()) - 1;
    }
    int Negated(int node, int count) {
        if (count == 0) return node;
        return Add({'!', {}, count, {node}, 0});
    }

    // The inside of a pair of brackets, or the whole text. A product binds
    // tighter than ⊕, as every book writes a polynomial (xy ⊕ z); | and ↓
    // take single operands.
    int ParseGroup(int depth) {
        const int first = ParseUnary(depth);
        if (IsUnranked(Peek().kind)) return ParseUnranked(first, depth);
        const int product = ParseProduct(first, depth);
        if (Peek().kind == TKind::Xor) return ParseUnranked(product, depth);
        return ParseChain(0, product, depth);
    }

    // Operands side by side, or joined by a sign of conjunction; what
    // follows may be ⊕.
    int ParseProduct(int first, int depth) {
        return ParseChain(kLevels.size() - 1, first, depth, TKind::Xor);
    }

    // A chain of the operator kLevels[level], the loosest first; `first`
    // is the leftmost operand when already read.
    int ParseChain(size_t level, int first, int depth, TKind mayFollow = TKind::End) {
        const char code = kLevels[level];
        const bool tightest = level + 1 == kLevels.size();
        const auto operand = [&](int given) {
            if (tightest) return given >= 0 ? given : ParseUnary(depth);
            return ParseChain(level + 1, given, depth);
        };
        const auto continues = [&] {
            const TToken& t = Peek();
            if (t.kind == TKind::Binary) return t.code == code;
            // A tilde between two operands is equivalence; letters side by
            // side are a conjunction.
            return (code == '?' && t.kind == TKind::Tilde) ||
                   (code == '&' && StartsOperand(t.kind));
        };
        std::vector<int> operands{operand(first)};
        while (continues()) {
            if (!StartsOperand(Peek().kind)) {
                const TToken& op = Take();
                if (Peek().kind == TKind::End)
                    Refuse("После «" + Shown(op) + "» нет операнда.", op);
            }
            operands.push_back(operand(-1));
        }
        if (tightest && IsUnranked(Peek().kind) && Peek().kind != mayFollow) RefuseUnranked(Peek());
        if (operands.size() == 1) return operands.front();
        return Add({code, {}, 0, std::move(operands), 0});
    }

    [[noreturn]] void RefuseUnranked(const TToken& op) {
        Refuse("Знак «" + Shown(op) +
                   "» стоит рядом с другой операцией без скобок, а книги связывают такую запись "
                   "по-разному: поставьте скобки.",
               op);
    }

    // A chain of ⊕ (which groups either way) over products, or one | or ↓
    // between single operands.
    int ParseUnranked(int first, int depth) {
        const TToken& op = Peek();
        std::vector<int> operands{first};
        while (IsUnranked(Peek().kind)) {
            if (Peek().kind != op.kind || (op.kind != TKind::Xor && operands.size() == 2))
                RefuseUnranked(Peek());
            const TToken& taken = Take();
            if (Peek().kind == TKind::End)
                Refuse("После «" + Shown(taken) + "» нет операнда.", taken);
            const int operand = ParseUnary(depth);
            operands.push_back(op.kind == TKind::Xor ? ParseProduct(operand, depth) : operand);
        }
        if (Peek().kind != TKind::Close && Peek().kind != TKind::End) RefuseUnranked(op);
        const char code = op.kind == TKind::Xor ? kXor : op.kind == TKind::Nand ? kNand : kNor;
        return Add({code, {}, 0, std::move(operands), 0});
    }

    int ParseUnary(int depth) {
        int nots = 0;
        while (Peek().kind == TKind::Neg || Peek().kind == TKind::Tilde) {
            const TToken& neg = Take();
            if (Peek().kind == TKind::End) Refuse("После «" + Shown(neg) + "» нет операнда.", neg);
            ++nots;
        }
        const int primary = ParsePrimary(depth);
        while (Peek().kind == TKind::Postfix) {
            Take();
            ++nots;
        }
        return Negated(primary, nots);
    }

    int ParsePrimary(int depth) {
        const TToken& t = Peek();
        switch (t.kind) {
            case TKind::Name:
                Take();
                return Negated(Add({'v', t.name, 0, {}, 0}), t.bars);
            case TKind::Const:
                Take();
                return Add({t.value ? '1' : '0', {}, 0, {}, 0});
            case TKind::Open: {
                if (depth >= kTextbookMaxNesting)
                    Refuse("Скобки вложены глубже " + std::to_string(kTextbookMaxNesting) +
                               " уровней.",
                           t);
                Take();
                if (Peek().kind == TKind::End) Refuse("Скобка «(» не закрыта.", t);
                const int group = ParseGroup(depth + 1);
                if (Peek().kind != TKind::Close) Refuse("Скобка «(» не закрыта.", t);
                Take();
                ++nodes_[static_cast<size_t>(group)].brackets;
                return group;
            }
            case TKind::End:
                Refuse("Пустое выражение.", t);  // reached only at the start
            default:
                if (t.star && next_ + 1 < tokens_.size() && tokens_[next_ + 1].kind == TKind::Name)
                    Refuse("В книжной записи «*» — знак «и»: имя переменной пишется без звёздочки.",
                           t);
                Refuse("Перед «" + Shown(t) + "» нет операнда.", t);
        }
    }

    // Print leaves this byte and the sign's code before the NOT of each
    // definition it writes, for Unmarked to count its token; the input
    // holds no control character.
    static constexpr char kMark = '\x01';

    static std::string Unmarked(const std::string& marked, std::vector<TStudentSign>& signs) {
        std::string text;
        text.reserve(marked.size());
        size_t tokens = 0;
        bool inWord = false;
        for (size_t i = 0; i < marked.size(); ++i) {
            const char c = marked[i];
            if (c == kMark) {
                signs.push_back({tokens, marked[++i]});
                continue;
            }
            if (c == ' ') {
                inWord = false;
            } else if (c == '(' || c == ')') {
                inWord = false;
                ++tokens;
            } else if (!inWord) {
                inWord = true;
                ++tokens;
            }
            text += c;
        }
        return text;
    }

    // The language's text, or with `signs` the same with ⊕ | ↓ standing
    // for their definitions.
    std::string Print(int id, bool signs) const {
        const TNode& n = nodes_[static_cast<size_t>(id)];
        const std::string neg = std::string(OperatorWord('!')) + " ";
        const auto defined = [&neg](char code) { return std::string{kMark, code} + neg; };
        const auto joined = [&](char code) {
            const std::string sign = " " + std::string(SignText(code)) + " ";
            std::string out;
            for (size_t i = 0; i < n.operands.size(); ++i)
                out += (i ? sign : "") + Print(n.operands[i], true);
            return out;
        };
        const auto between = [](char code) { return " " + std::string(OperatorWord(code)) + " "; };
        std::string s;
        switch (n.code) {
            case 'v':
                s = "*" + n.name;
                break;
            case '!':
                for (int i = 0; i < n.count; ++i) s += neg;
                s += Print(n.operands.front(), signs);
                break;
            case kXor:
                if (signs) {
                    s = joined(kXor);
                    break;
                }
                // Grouped to the left, as the table of symbols expands a chain.
                for (size_t i = 1; i < n.operands.size(); ++i) s += defined(kXor) + "(";
                s += Print(n.operands.front(), false);
                for (size_t i = 1; i < n.operands.size(); ++i)
                    s += between('?') + Print(n.operands[i], false) + ")";
                break;
            case kNand:
            case kNor:
                if (signs) {
                    s = joined(n.code);
                    break;
                }
                s = defined(n.code) + "(" + Print(n.operands[0], false) +
                    between(n.code == kNand ? '&' : '|') + Print(n.operands[1], false) + ")";
                break;
            default:
                if (!FindOperator(n.code)) {
                    s = OperatorWord(n.code);  // a constant
                    break;
                }
                for (size_t i = 0; i < n.operands.size(); ++i)
                    s += (i ? between(n.code) : "") + Print(n.operands[i], signs);
                break;
        }
        for (int i = 0; i < n.brackets; ++i) s = "(" + s + ")";
        return s;
    }

    std::string_view text_;
    std::vector<TToken> tokens_;
    size_t next_ = 0;
    std::vector<TNode> nodes_;
};

}  // namespace

TTextbookReading ReadTextbook(std::string_view utf8) {
    try {
        TReader reader(utf8);
        TTextbookReading reading;
        reader.Read(reading);
        reading.hints = reader.LookAlikeHints();
        return reading;
    } catch (const TRefused& refused) {
        TTextbookReading reading;
        reading.refusal = refused.refusal;
        return reading;
    }
}

}  // namespace tavrel
