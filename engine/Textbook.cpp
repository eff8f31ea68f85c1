#include "engine/Textbook.h"

#include <utility>
#include <vector>

namespace tavrel {
namespace {

struct TRefused {
    TTextbookRefusal refusal;
};

// One code point of valid UTF-8 at `at`, or 0 bytes taken.
size_t DecodeAt(std::string_view s, size_t at, char32_t& cp) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    size_t size = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        size = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (at + size > s.size()) return 0;
    for (size_t i = 1; i < size; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (byte(at + i) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return size;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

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

enum class TKind {
    Name,
    Const,
    Neg,      // ¬ !
    Tilde,    // ~: negation before an operand, equivalence between two
    Postfix,  // ' ′ and an overline not over a letter
    And,
    Or,
    Imp,
    Eqv,
    Xor,
    Nand,
    Nor,
    Open,
    Close,
    End,
};

bool IsUnranked(TKind k) { return k == TKind::Xor || k == TKind::Nand || k == TKind::Nor; }

struct TToken {
    TKind kind = TKind::End;
    size_t offset = 0, size = 0;  // bytes of the input
    std::string name;             // Name: upper-case letter and digits
    int bars = 0;                 // Name: overlines over it
    bool value = false;           // Const
    bool star = false;            // And typed as "*"
};

TKind SymbolKind(char32_t cp) {
    switch (cp) {
        case U'¬':
        case U'!':
            return TKind::Neg;
        case U'~':
            return TKind::Tilde;
        case U'\'':
        case U'′':
            return TKind::Postfix;
        case U'∧':
        case U'&':
        case U'·':
        case U'⋅':
        case U'∙':
        case U'*':
            return TKind::And;
        case U'∨':
        case U'+':
            return TKind::Or;
        case U'→':
        case U'⇒':
        case U'⊃':
            return TKind::Imp;
        case U'↔':
        case U'⇔':
        case U'≡':
            return TKind::Eqv;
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

    std::string Read() {
        Lex();
        if (tokens_.front().kind == TKind::End) Refuse("Пустое выражение.", tokens_.front());
        const int top = ParseGroup(0);
        if (Peek().kind == TKind::Close) Refuse("Лишняя закрывающая скобка «)».", Peek());
        return Print(top);
    }

private:
    enum class TNodeKind { Var, True, False, Not, And, Or, Imp, Eqv, Xor, Nand, Nor };
    struct TNode {
        TNodeKind kind = TNodeKind::Var;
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

    void Lex() {
        size_t i = 0;
        while (i < text_.size()) {
            char32_t cp = 0;
            const size_t size = DecodeAt(text_, i, cp);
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
                i += size;
                // Digits, plain or subscript, and overlines belong to the letter.
                while (i < text_.size()) {
                    const size_t next = DecodeAt(text_, i, cp);
                    if (next == 0) break;
                    if (cp >= '0' && cp <= '9')
                        t.name += static_cast<char>(cp);
                    else if (IsSubscriptDigit(cp))
                        t.name += static_cast<char>('0' + (cp - 0x2080));
                    else if (IsOverline(cp))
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
                    Refuse("Константа — это 0 или 1, а «" + digits + "» не константа.", t);
                t.kind = TKind::Const;
                t.value = digits == "1";
            } else if (const std::string_view arrow = Arrow(i); !arrow.empty()) {
                t.kind = arrow.front() == '<' ? TKind::Eqv : TKind::Imp;
                i += arrow.size();
            } else {
                t.kind = IsOverline(cp) ? TKind::Postfix : SymbolKind(cp);
                t.star = cp == '*';
                i += size;
                if (t.kind == TKind::End) {
                    t.size = i - t.offset;
                    Refuse("Знак «" + Symbol(t) + "» не относится к книжной записи формул.", t);
                }
            }
            t.size = i - t.offset;
            tokens_.push_back(std::move(t));
        }
        TToken end;
        end.offset = text_.size();
        tokens_.push_back(end);
    }

    std::string_view Arrow(size_t i) const {
        for (std::string_view a : {"<->", "<=>", "->", "=>"})
            if (text_.substr(i, a.size()) == a) return a;
        return {};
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
        return Add({TNodeKind::Not, {}, count, {node}, 0});
    }

    // The inside of a pair of brackets, or the whole text.
    int ParseGroup(int depth) {
        const int first = ParseUnary(depth);
        if (IsUnranked(Peek().kind)) return ParseUnranked(first, depth);
        return ParseChain(0, first, depth);
    }

    // Level 0 is equivalence, then implication, disjunction, conjunction;
    // `first` is the leftmost operand when already read.
    int ParseChain(int level, int first, int depth) {
        static constexpr TNodeKind kinds[] = {TNodeKind::Eqv, TNodeKind::Imp, TNodeKind::Or,
                                              TNodeKind::And};
        const auto operand = [&](int given) {
            if (level == 3) return given >= 0 ? given : ParseUnary(depth);
            return ParseChain(level + 1, given, depth);
        };
        const auto continues = [&] {
            const TKind k = Peek().kind;
            switch (level) {
                case 0:
                    return k == TKind::Eqv || k == TKind::Tilde;
                case 1:
                    return k == TKind::Imp;
                case 2:
                    return k == TKind::Or;
                default:
                    return k == TKind::And || StartsOperand(k);  // letters side by side
            }
        };
        std::vector<int> operands{operand(first)};
        while (continues()) {
            if (!StartsOperand(Peek().kind)) {
                const TToken& op = Take();
                if (Peek().kind == TKind::End)
                    Refuse("После «" + Symbol(op) + "» нет операнда.", op);
            }
            operands.push_back(operand(-1));
        }
        if (level == 3 && IsUnranked(Peek().kind)) RefuseUnranked(Peek());
        if (operands.size() == 1) return operands.front();
        return Add({kinds[level], {}, 0, std::move(operands), 0});
    }

    [[noreturn]] void RefuseUnranked(const TToken& op) {
        Refuse("Знак «" + Symbol(op) +
                   "» стоит рядом с другой операцией без скобок, а книги связывают такую запись "
                   "по-разному: поставьте скобки.",
               op);
    }

    // ⊕, | and ↓ take unary operands only: a chain of ⊕ (which groups
    // either way), or one | or ↓.
    int ParseUnranked(int first, int depth) {
        const TToken& op = Peek();
        std::vector<int> operands{first};
        while (IsUnranked(Peek().kind)) {
            if (Peek().kind != op.kind || (op.kind != TKind::Xor && operands.size() == 2))
                RefuseUnranked(Peek());
            const TToken& taken = Take();
            if (Peek().kind == TKind::End)
                Refuse("После «" + Symbol(taken) + "» нет операнда.", taken);
            operands.push_back(ParseUnary(depth));
        }
        if (Peek().kind != TKind::Close && Peek().kind != TKind::End) RefuseUnranked(op);
        const TNodeKind kind = op.kind == TKind::Xor    ? TNodeKind::Xor
                               : op.kind == TKind::Nand ? TNodeKind::Nand
                                                        : TNodeKind::Nor;
        return Add({kind, {}, 0, std::move(operands), 0});
    }

    int ParseUnary(int depth) {
        int nots = 0;
        while (Peek().kind == TKind::Neg || Peek().kind == TKind::Tilde) {
            const TToken& neg = Take();
            if (Peek().kind == TKind::End) Refuse("После «" + Symbol(neg) + "» нет операнда.", neg);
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
                return Negated(Add({TNodeKind::Var, t.name, 0, {}, 0}), t.bars);
            case TKind::Const:
                Take();
                return Add({t.value ? TNodeKind::True : TNodeKind::False, {}, 0, {}, 0});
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
                Refuse("Перед «" + Symbol(t) + "» нет операнда.", t);
        }
    }

    std::string Print(int id) const {
        const TNode& n = nodes_[static_cast<size_t>(id)];
        std::string s;
        const auto join = [&](const char* op) {
            for (size_t i = 0; i < n.operands.size(); ++i)
                s += (i ? op : "") + Print(n.operands[i]);
        };
        switch (n.kind) {
            case TNodeKind::Var:
                s = "*" + n.name;
                break;
            case TNodeKind::True:
                s = "TRUE";
                break;
            case TNodeKind::False:
                s = "FALSE";
                break;
            case TNodeKind::Not:
                for (int i = 0; i < n.count; ++i) s += "NOT ";
                s += Print(n.operands.front());
                break;
            case TNodeKind::And:
                join(" AND ");
                break;
            case TNodeKind::Or:
                join(" OR ");
                break;
            case TNodeKind::Imp:
                join(" -> ");
                break;
            case TNodeKind::Eqv:
                join(" <-> ");
                break;
            case TNodeKind::Xor:
                // Grouped to the left, as the table of symbols expands a chain.
                for (size_t i = 1; i < n.operands.size(); ++i) s += "NOT (";
                s += Print(n.operands.front());
                for (size_t i = 1; i < n.operands.size(); ++i)
                    s += " <-> " + Print(n.operands[i]) + ")";
                break;
            case TNodeKind::Nand:
                s = "NOT (" + Print(n.operands[0]) + " AND " + Print(n.operands[1]) + ")";
                break;
            case TNodeKind::Nor:
                s = "NOT (" + Print(n.operands[0]) + " OR " + Print(n.operands[1]) + ")";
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
        return {TReader(utf8).Read(), std::nullopt};
    } catch (const TRefused& refused) {
        return {{}, refused.refusal};
    }
}

}  // namespace tavrel
