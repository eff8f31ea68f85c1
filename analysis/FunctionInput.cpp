/*
 * Turns a typed value vector, lists of row numbers and a list of variable names into a packed
 * truth table, or into a Russian refusal that names the piece of input at fault. ReadVector and
 * ReadRowNumbers each check all of their input first. When the function then needs more variables
 * than buildUpTo, they stop with only varCount set. Otherwise they pack value and free bits a word
 * of 64 rows at a time and hand them to Built. Both leave a free row's value bit 0, so the same
 * function typed either way gives the same words. ReadVariableNames yields names in the engine's
 * spelling, and PartialFunctionOf turns a built table and its free bits into a TPartialFunction.
 */
#include "analysis/FunctionInput.h"

#include <algorithm>
#include <tuple>

#include "engine/Bits.h"
#include "engine/Cp1251.h"
#include "engine/MyFunc.h"
#include "engine/Utf8.h"
#include "engine/VarOrder.h"

namespace tavrel::analysis {
namespace {

// A refusal has no table and no free rows, and varCount stays 0; errorAt is given only when a
// character of the vector is named.
TFunctionInput Refused(TInputPiece piece, std::string why,
                       std::optional<size_t> at = std::nullopt) {
    return {nullptr, {}, std::move(why), at, piece};
}

// The items of a comma list, each without the `spaces` round it; an item
// may be empty.
std::vector<std::string> CommaItems(const std::string& list, const char* spaces) {
    std::vector<std::string> items;
    size_t start = 0;
    while (true) {
        // Past the last comma, find gives npos, so the last item ends at the list's end; an empty
        // list still yields one empty item.
        const size_t end = std::min(list.find(',', start), list.size());
        // An item of spaces only gets first == end, which the length test below turns into an
        // empty item.
        const size_t first = std::min(list.find_first_not_of(spaces, start), end);
        // Searched back from before `end`, which before the first character
        // would be the whole list.
        const size_t last = end == 0 ? std::string::npos : list.find_last_not_of(spaces, end - 1);
        // The backward search may land on the comma or text before `start`, hence last < first
        // also means empty: " 3 ,, 5" gives "3", "", "5".
        items.push_back(
            list.substr(first, last == std::string::npos || last < first ? 0 : last + 1 - first));
        // A trailing comma thus yields a last empty item, which the callers refuse by its place.
        if (end == list.size()) return items;
        start = end + 1;
    }
}

// Where the empty item `index` of `count` stands, as a refusal names it.
std::string EmptyItemPlace(size_t index, size_t count) {
    if (index == 0) return " перед первой запятой";
    if (index + 1 == count) return " после последней запятой";
    return " между запятыми";
}

// The numbers of one list, or the refusal naming the list.
struct TNumberList {
    std::vector<uint64_t> numbers;
    std::string error;
};

TNumberList ReadNumbers(const std::string& list, std::string_view label) {
    TNumberList read;
    // A list left empty or of spaces only means no rows, not an error.
    if (list.find_first_not_of(" ") == std::string::npos) return read;
    const std::vector<std::string> items = CommaItems(list, " ");
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        // Ten digits already pass every table's last row.
        if (item.empty()) {
            read.error =
                "в " + std::string(label) + EmptyItemPlace(i, items.size()) + " пропущен номер";
            return read;
        }
        // Ten digits at most keep stoull far below 2^64, and with only digits it cannot fail to
        // parse either.
        if (item.size() > 10 || item.find_first_not_of("0123456789") != std::string::npos) {
            read.error = "в " + std::string(label) + " «" + TerminalText(item) +
                         "» — не номер набора: номера — целые числа от 0, через запятую";
            return read;
        }
        const uint64_t number = std::stoull(item);
        // Duplicates are found by value, so "5" and "05" count as the same number.
        if (std::find(read.numbers.begin(), read.numbers.end(), number) != read.numbers.end()) {
            read.error = "в " + std::string(label) + " номер " + TerminalText(item) + " повторён";
            return read;
        }
        read.numbers.push_back(number);
    }
    return read;
}

// No table and no error, only the count, for a function larger than the caller asked to build.
TFunctionInput TooMany(int n) {
    TFunctionInput read;
    read.varCount = n;
    return read;
}

// The table over *X1 to *Xn or the names given (engine bytes), packed
// whether or not rows are free.
TFunctionInput Built(int n, const std::vector<std::string>* names, TBitWords ones, TBitWords free) {
    std::vector<std::string> columns;
    if (names) {
        columns = *names;
    } else {
        // The names *X1 to *Xn read the same in UTF-8 and in the engine's bytes.
        for (int v = 1; v <= n; ++v) columns.push_back("*X" + std::to_string(v));
    }
    TFunctionInput read;
    read.varCount = n;
    read.free = free;
    // read.free is copied before the words are moved into the table, so both keep the free rows;
    // the other order would leave read.free empty.
    read.table =
        std::make_shared<TTruthTable>(std::move(columns), std::move(ones), std::move(free));
    return read;
}

}  // namespace

TFunctionInput ReadVector(std::string_view typed, const std::vector<std::string>* names,
                          const TInputLabels& labels, int buildUpTo) {
    std::string digits;
    digits.reserve(typed.size());
    for (size_t at = 0; at < typed.size(); ++at) {
        if (typed[at] == '0' || typed[at] == '1' || typed[at] == '-') {
            digits += typed[at];
            continue;
        }
        const bool separator = typed[at] == ' ' || typed[at] == '_';
        // A separator is skipped only after a digit and before something other than separators, so
        // leading and trailing spaces or underscores are refused at their own place.
        if (separator && !digits.empty() && typed.find_first_not_of(" _", at) != std::string::npos)
            continue;
        // Name the character whole, even when it is several UTF-8 bytes.
        const size_t end = Utf8CharEnd(typed, at);
        // Everything before `at` is ASCII, so the byte offset plus one is also the character's
        // place counted from 1.
        return Refused(
            TInputPiece::Vector,
            "в векторе значений допустимы только цифры 0 и 1 и «-» для свободной строки, "
            "а на месте " +
                std::to_string(at + 1) + " стоит «" + TerminalText(typed.substr(at, end - at)) +
                "»",
            at);
    }
    const size_t length = digits.size();
    // length & (length - 1) is zero only for a power of two: 8 & 7 = 0, but 6 & 5 = 4. Zero passes
    // that test, so it is refused on its own.
    if (length == 0 || (length & (length - 1)) != 0)
        return Refused(TInputPiece::Vector, "длина вектора значений (" + std::to_string(length) +
                                                ") должна быть степенью двойки: 1, 2, 4, 8, 16…");
    // n becomes log2 of the length: 8 digits give n = 3.
    int n = 0;
    while ((size_t{1} << n) < length) ++n;
    if (n > kEngineMaxVarCount)
        return Refused(TInputPiece::Vector,
                       "вектор значений длиннее 2^" + std::to_string(kEngineMaxVarCount) + " (" +
                           std::to_string(kEngineMaxVarCount) + " переменных)");
    if (names && names->size() != static_cast<size_t>(n))
        return Refused(TInputPiece::Names,
                       "в " + std::string(labels.names) + " " + std::to_string(names->size()) +
                           " имён, а вектор длины " + std::to_string(length) + " задаёт функцию " +
                           std::to_string(n) + " переменных");

    // Every refusal is checked before this stop, so an input that is both wrong and too large is
    // reported as wrong.
    if (n > buildUpTo) return TooMany(n);
    TBitWords ones((length + 63) / 64, 0), free;
    for (size_t r = 0; r < length; ++r) {
        if (digits[r] == '1') SetBitAt(ones, static_cast<int64_t>(r));
        if (digits[r] != '-') continue;
        // free stays empty until the first "-", as TFunctionInput promises for a fully defined
        // function; a free row's value bit stays 0.
        if (free.empty()) free.assign(ones.size(), 0);
        SetBitAt(free, static_cast<int64_t>(r));
    }
    return Built(n, names, std::move(ones), std::move(free));
}

TFunctionInput ReadRowNumbers(const TRowNumbers& given, const std::vector<std::string>* names,
                              const TInputLabels& labels, int buildUpTo) {
    // With minterms absent, maxterms is dereferenced, so the caller must give exactly one of the
    // two.
    const bool ones = given.minterms != nullptr;
    const std::string_view valuesLabel = ones ? labels.minterms : labels.maxterms;
    const TNumberList values = ReadNumbers(ones ? *given.minterms : *given.maxterms, valuesLabel);
    if (!values.error.empty()) return Refused(TInputPiece::Values, values.error);
    const TNumberList free =
        given.dontCare ? ReadNumbers(*given.dontCare, labels.dontCare) : TNumberList{};
    if (!free.error.empty()) return Refused(TInputPiece::DontCare, free.error);

    const uint64_t most = (uint64_t{1} << kEngineMaxVarCount) - 1;
    // Without names n starts at 1 and grows to fit the largest number; with names the bound is the
    // last row of that many variables.
    int n = names ? static_cast<int>(names->size()) : 1;
    const uint64_t last = names ? (uint64_t{1} << n) - 1 : most;
    for (const auto& [list, label, piece] :
         {std::tuple{&values, valuesLabel, TInputPiece::Values},
          std::tuple{&free, labels.dontCare, TInputPiece::DontCare}})
        for (const uint64_t number : list->numbers) {
            if (number > last)
                return Refused(
                    piece, "в " + std::string(label) + " номер " + std::to_string(number) +
                               (names ? " больше " + std::to_string(last) +
                                            ", номера последнего набора для " + std::to_string(n) +
                                            (n == 1 ? " переменной" : " переменных")
                                      : " больше 2^" + std::to_string(kEngineMaxVarCount) +
                                            " − 1: таблица строится не более чем для " +
                                            std::to_string(kEngineMaxVarCount) + " переменных"));
            // n grows until 2^n passes the number: 5 takes n from 1 to 3, since 2^3 = 8 > 5.
            if (!names)
                while ((uint64_t{1} << n) <= number) ++n;
        }
    // The overlap of free and value rows is checked only after both lists pass the range test, so
    // a number out of range is reported first.
    for (const uint64_t number : free.numbers)
        if (std::find(values.numbers.begin(), values.numbers.end(), number) != values.numbers.end())
            return Refused(TInputPiece::DontCare, "номер " + std::to_string(number) + " есть и в " +
                                                      std::string(valuesLabel) + ", и в " +
                                                      std::string(labels.dontCare));

    if (n > buildUpTo) return TooMany(n);
    // Packed straight from the numbers: a few of them may name a row past
    // a billion, and a character a row would be a gigabyte.
    TBitWords bits(((size_t{1} << n) + 63) / 64, ones ? 0 : ~uint64_t{0}), freeBits;
    // Below six variables the single word must hold only its 2^n rows, or bits past them would
    // read as rows set to 1: for n = 2 the mask is 0xF.
    if (!ones && n < 6) bits[0] &= (uint64_t{1} << (size_t{1} << n)) - 1;
    for (const uint64_t number : values.numbers) {
        const auto row = static_cast<int64_t>(number);
        if (ones)
            SetBitAt(bits, row);
        else
            ClearBitAt(bits, row);
    }
    // A free row's value bit is cleared even for maxterms, whose start set it to 1, so free rows
    // read 0 as in ReadVector.
    if (!free.numbers.empty()) {
        freeBits.assign(bits.size(), 0);
        for (const uint64_t number : free.numbers) {
            SetBitAt(freeBits, static_cast<int64_t>(number));
            ClearBitAt(bits, static_cast<int64_t>(number));
        }
    }
    return Built(n, names, std::move(bits), std::move(freeBits));
}

TNamesInput ReadVariableNames(const std::string& utf8, const TInputLabels& labels) {
    const std::string in = "в " + std::string(labels.names);
    std::vector<std::string> names;
    // Spaces after a comma only set the names apart; "*" may be left out
    // before a name that begins with a letter.
    const std::vector<std::string> words = CommaItems(utf8, " \t");
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A single empty item means the whole list is blank; among several, the empty one is named
        // by its place.
        if (word.empty())
            return {std::nullopt, words.size() == 1
                                      ? in + " не названо ни одной переменной"
                                      : in + EmptyItemPlace(i, words.size()) + " пропущено имя"};
        std::string name;
        TCodecError error;
        const bool read = Utf8ToCp1251(word, name, error);
        // The "*" is added only after a successful conversion and only before a name letter; the
        // whole name is checked next.
        if (read && !name.empty() && IsNameLetter(static_cast<unsigned char>(name[0])))
            name.insert(0, 1, '*');
        // The name is kept upper-cased, so the duplicate test below compares names in the engine's
        // one spelling and "a, A" is refused.
        if (!read || !IsVariableName(name = UpperCaseCyr(name)))
            return {std::nullopt, in + " «" + TerminalText(word) + "» — не имя переменной"};
        if (std::find(names.begin(), names.end(), name) != names.end())
            return {std::nullopt, in + " переменная " + TerminalText(word) + " названа дважды"};
        names.push_back(name);
    }
    // The count is checked after every name, so a bad or repeated name is reported before there
    // being too many.
    if (static_cast<int>(names.size()) > kEngineMaxVarCount)
        return {std::nullopt, in + " " + std::to_string(names.size()) +
                                  " имён, а таблица строится не более чем для " +
                                  std::to_string(kEngineMaxVarCount) + " переменных"};
    return {std::move(names), {}};
}

std::optional<TPartialFunction> PartialFunctionOf(const TTruthTable& table, const TBitWords& free) {
    // Without free rows the result is FunctionOf's, and nothing when it gives nothing.
    if (free.empty()) {
        auto f = FunctionOf(table);
        if (!f) return std::nullopt;
        return TPartialFunction{std::move(*f), {}};
    }
    TPartialFunction pf;
    pf.f.n = table.VarCount();
    // The table keeps names in the engine's bytes; the function carries them in UTF-8.
    for (const std::string& name : table.VarNames()) pf.f.names.push_back(Cp1251ToUtf8(name));
    const size_t rows = static_cast<size_t>(table.RowCount());
    pf.f.bits.assign((rows + 63) / 64, 0);
    // Read row by row through Value: a "-" row leaves its value bit 0, and any other character
    // refuses the table.
    for (size_t r = 0; r < rows; ++r) {
        const char value = table.Value(static_cast<int32_t>(r));
        if (value != '0' && value != '1' && value != '-') return std::nullopt;
        if (value == '1') SetBitAt(pf.f.bits, static_cast<int64_t>(r));
    }
    pf.free = free;
    return pf;
}

}  // namespace tavrel::analysis
