// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// QChar, QString and QList as far as the core's tests use them: UTF-16 text
// as in Qt, so that sizes and places count as they do on the desktop.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

using qsizetype = std::ptrdiff_t;
using quint32 = std::uint32_t;
using quint64 = std::uint64_t;

// One UTF-16 unit, so a code point above U+FFFF takes two of them. The constructors are implicit,
// which lets a plain character or number stand where a QChar is expected.
class QChar {
public:
    constexpr QChar() = default;
    constexpr QChar(char16_t unit)
        : FUnit(unit)
    {
    }
    // The step through unsigned char keeps a byte above 0x7F from being sign-extended where char
    // is signed: 0xE9 becomes U+00E9, not U+FFE9.
    constexpr QChar(char latin1)
        : FUnit(static_cast<unsigned char>(latin1))
    {
    }
    // Only the low 16 bits are kept: 0x1F600 would become 0xF600.
    constexpr QChar(int code)
        : FUnit(char16_t(code))
    {
    }
    constexpr QChar(unsigned code)
        : FUnit(char16_t(code))
    {
    }
    constexpr char16_t unicode() const { return FUnit; }
    friend constexpr bool operator==(QChar a, QChar b) { return a.FUnit == b.FUnit; }

private:
    char16_t FUnit = 0;
};

// Text held as UTF-16 units in FText. Narrow strings are decoded from UTF-8 on the way in and
// encoded again by toStdString(). Sizes and indexes count units, so an emoji outside the BMP has
// size 2.
class QString {
public:
    QString() = default;
    // Null gives an empty text; otherwise reading ends at the first NUL.
    QString(const char* utf8);  // as Qt without QT_NO_CAST_FROM_ASCII
    QString(QChar c)
        : FText(1, c.unicode())
    {
    }
    // A negative size would wrap to a huge one in the cast, so size must be 0 or more.
    QString(qsizetype size, QChar c)
        : FText(std::size_t(size), c.unicode())
    {
    }

    static QString fromStdString(const std::string& utf8)
    {
        // The explicit length keeps NULs inside the text, where the pointer alone would end at the
        // first.
        return QString(utf8.c_str(), utf8.size());
    }
    static QString fromUtf8(std::string_view utf8) { return QString(utf8.data(), utf8.size()); }
    static QString fromStdU16String(const std::u16string& text)
    {
        // The units are taken as they are, so an unpaired surrogate stays in the text.
        QString string;
        string.FText = text;
        return string;
    }
    std::string toStdString() const;
    std::u16string toStdU16String() const { return FText; }

    qsizetype size() const { return qsizetype(FText.size()); }
    qsizetype length() const { return size(); }
    bool isEmpty() const { return FText.empty(); }
    QChar operator[](qsizetype i) const { return FText[std::size_t(i)]; }
    bool startsWith(const QString& prefix) const { return FText.starts_with(prefix.FText); }
    QString repeated(qsizetype times) const
    {
        QString string;
        for (qsizetype i = 0; i < times; ++i)
            string.FText += FText;
        return string;
    }

    QString& operator+=(const QString& other)
    {
        FText += other.FText;
        return *this;
    }
    QString& operator+=(QChar c)
    {
        FText += c.unicode();
        return *this;
    }
    friend QString operator+(QString a, const QString& b) { return a += b; }
    friend bool operator==(const QString& a, const QString& b) { return a.FText == b.FText; }

    // %1, %2, ...: the lowest number present is replaced, everywhere.
    QString arg(const QString& a) const;
    // Without this overload a call with an int would be ambiguous, since int converts equally well
    // to long long and to double.
    QString arg(int a) const;
    QString arg(long long a) const;
    // A negative precision means 6, so a third gives 0.333333 by default.
    QString arg(double a, int fieldWidth = 0, char format = 'g', int precision = -1) const;

private:
    QString(const char* utf8, std::size_t length);
    std::u16string FText;
};

// Only for the message of a failing test: the pointer lives as long as the
// full expression, as Qt's does.
#define qPrintable(string) (QString(string).toStdString().c_str())

template <typename T> class QList {
public:
    QList() = default;
    QList(std::initializer_list<T> items)
        : FItems(items)
    {
    }

    qsizetype size() const { return qsizetype(FItems.size()); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return FItems.empty(); }
    const T& operator[](qsizetype i) const { return FItems[std::size_t(i)]; }
    T& operator[](qsizetype i) { return FItems[std::size_t(i)]; }
    // No range check, unlike std::vector::at: i must be from 0 to size() - 1.
    const T& at(qsizetype i) const { return FItems[std::size_t(i)]; }
    const T& first() const { return FItems.front(); }
    const T& last() const { return FItems.back(); }
    // A negative length, or one reaching past the end, takes the rest: of five items, mid(1, 2)
    // gives the second and third, mid(3, 4) the last two, mid(7) none. pos must not be negative.
    QList mid(qsizetype pos, qsizetype length = -1) const
    {
        QList list;
        const auto from = FItems.begin() + std::min(pos, size());
        // from + length is reached only if pos + length is below size(), so it stays inside the
        // list.
        list.FItems.assign(from, length < 0 || pos + length >= size() ? FItems.end() : from + length);
        return list;
    }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    void append(const T& item) { FItems.push_back(item); }
    QList& operator<<(const T& item)
    {
        FItems.push_back(item);
        return *this;
    }
    friend bool operator==(const QList& a, const QList& b) { return a.FItems == b.FItems; }

private:
    std::vector<T> FItems;
};

using QStringList = QList<QString>;
