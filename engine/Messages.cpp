/*
 * Supplies the program's error texts in Windows-1251, each written here in UTF-8 and converted
 * with Cp1251FromUtf8. Fixed texts are held in function-local statics, so each is converted only
 * on its first call, and later calls return a reference to the same string. The texts that embed
 * an argument are built anew on each call.
 */
#include "engine/BuildState.h"
#include "engine/Cp1251.h"

namespace tavrel::msg {

const std::string& BracketCount() {
    static const std::string text =
        Cp1251FromUtf8("Количество открывающих скобок не равно количеству закрывающих.");
    return text;
}

const std::string& EmptyExpression() {
    static const std::string text = Cp1251FromUtf8("Пустое выражение.");
    return text;
}

const std::string& UnknownOperator() {
    static const std::string text = Cp1251FromUtf8("Неизвестный оператор.");
    return text;
}

// "составленно" is deliberate: users and their notes know the message by
// this spelling (pinned by CheckTokens.AcceptsOperatorsAndCollectedNamesOnly).
const std::string& BadlyFormed() {
    static const std::string text = Cp1251FromUtf8("Выражение составленно неверно.");
    return text;
}

const std::string& ErrorCaption() {
    static const std::string text = Cp1251FromUtf8("Ошибка");
    return text;
}

// "не допустимое", in two words, is deliberate too (pinned by
// CollectVariables.RefusesNamesHoldingAnOperatorWord).
std::string ReservedName(std::string_view word) {
    static const std::string head = Cp1251FromUtf8(
        "Логическая переменная имеет не допустимое имя.\r\n"
        "Для устранения ошибки измените имя переменной,\r\n"
        "содержащей строку ");
    // The word is appended after the converted head without conversion, so it appears in whatever
    // encoding the caller passed; the result ends with the word in double quotes and a full stop.
    return head + '"' + std::string(word) + "\".";
}

const std::string& TooManyNames() {
    static const std::string text = Cp1251FromUtf8(
        "Слишком много логических переменных.\r\n"
        "Выражение может содержать не более 32 разных переменных.");
    return text;
}

std::string TooManyVariables(int limit) {
    // The limit is spliced into the UTF-8 text before the conversion, so this text is converted on
    // every call; its digits are ASCII and pass through unchanged.
    return Cp1251FromUtf8(
        "Слишком много логических переменных.\r\n"
        "Таблица строится не более чем для " +
        std::to_string(limit) + " переменных.");
}

}  // namespace tavrel::msg
