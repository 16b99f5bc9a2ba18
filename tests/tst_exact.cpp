#include <QRandomGenerator>
#include <QTest>

#include "exact/exact.h"
#include "numtext/numtext.h"

using exact::cpp_int;
using exact::cpp_rational;

namespace {

QString Text(const cpp_rational& value)
{
    return QString::fromStdString(value.str());
}

// The nine texts, A's then B's then C's coordinates, read exactly.
exact::TPunkte Read(const QStringList& texts)
{
    exact::TPunkte p;
    exact::TDezimal* const fields[]
        = { &p.ax, &p.ay, &p.az, &p.bx, &p.by, &p.bz, &p.cx, &p.cy, &p.cz };
    for (int i = 0; i < 9; ++i)
        *fields[i] = exact::ReadExact(texts[i].toStdString());
    return p;
}

QStringList Lines(const exact::TPunkte& punkte)
{
    QStringList lines;
    for (const std::string& line : exact::Zeilen(exact::Berechne(punkte)))
        lines << QString::fromStdString(line);
    return lines;
}

// "0," and the digits of basis^exponent.
QString Nachkomma(unsigned basis, unsigned exponent)
{
    const cpp_int potenz = boost::multiprecision::pow(cpp_int(basis), exponent);
    return "0," + QString::fromStdString(potenz.str());
}

// "exakt: " before each value; an empty value stays empty.
QStringList Exakt(const QStringList& values)
{
    QStringList lines;
    for (const QString& value : values)
        lines << (value.isEmpty() ? QString() : "exakt: " + value);
    return lines;
}

}  // namespace

class TestExact : public QObject {
    Q_OBJECT

private slots:
    void readExact_data();
    void readExact();
    void readExactRefuses_data();
    void readExactRefuses();
    void wurzel_data();
    void wurzel();
    void zeilen_data();
    void zeilen();
    void longTexts();
};

void TestExact::readExact_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");

    QTest::newRow("integer") << ","
                             << "-204"
                             << "-204";
    QTest::newRow("decimal comma") << ","
                                   << "0,75"
                                   << "3/4";
    QTest::newRow("decimal point") << "."
                                   << "-0.75"
                                   << "-3/4";
    QTest::newRow("separator alone before digits") << ","
                                                   << ",5"
                                                   << "1/2";
    QTest::newRow("separator after digits") << ","
                                            << "5,"
                                            << "5";
    QTest::newRow("spaces and plus") << ","
                                     << "  +4,70  "
                                     << "47/10";
    QTest::newRow("exponent") << ","
                              << "1,25E2"
                              << "125";
    QTest::newRow("negative exponent") << ","
                                       << "25e-3"
                                       << "1/40";
    QTest::newRow("zeros of the exponent") << ","
                                           << "12E00000000003"
                                           << "12000";
    QTest::newRow("negative zero") << ","
                                   << "-0,000e7"
                                   << "0";
    QTest::newRow("leading zeros, not octal") << ","
                                              << "0017"
                                              << "17";
    // ParseNumber takes no exponent digit once it has reached 500, so 4999
    // is the largest; the exact value has no range.
    QTest::newRow("largest exponent") << ","
                                      << "2e4999"
                                      << "2" + QString(4999, '0');
    QTest::newRow("beyond every double") << ","
                                         << "1E-4999"
                                         << "1/1" + QString(4999, '0');
    QTest::newRow("more digits than a double keeps")
        << ","
        << "0,1000000000000000000000000001"
        << "1000000000000000000000000001/1" + QString(28, '0');
    QTest::newRow("many trailing zeros") << ","
                                         << "1" + QString(30000, '0')
                                         << "1" + QString(30000, '0');
    QTest::newRow("many leading zeros after the comma")
        << "," << "0," + QString(30000, '0') + "1"
        << "1/1" + QString(30001, '0');
    // 5^40 over powers of ten: the fives cancel up to the power of ten.
    QTest::newRow("fives beyond the power of ten") << ","
                                                   << "9094947017729282379150390625E-28"
                                                   << "244140625/268435456";
    QTest::newRow("fives below the power of ten") << ","
                                                  << "9094947017729282379150390625E-45"
                                                  << "1/109951162777600000";
    QTest::newRow("fives as many as the power of ten") << ","
                                                       << "27284841053187847137451171875E-40"
                                                       << "3/1099511627776";
}

void TestExact::readExact()
{
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QFETCH(QString, value);
    numtext::SetDecimalSeparator(separator.toStdString());
    QCOMPARE(Text(exact::ReadExact(text.toStdString()).Wert()), value);
}

void TestExact::readExactRefuses_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << ","
                           << "";
    QTest::newRow("sign alone") << ","
                                << "-";
    QTest::newRow("point under comma") << ","
                                       << "2.5";
    QTest::newRow("comma under point") << "."
                                       << "2,5";
    QTest::newRow("exponent beyond the cap") << ","
                                             << "1E5000";
    QTest::newRow("letters") << ","
                             << "3a";
}

// Refused as ParseNumber refuses them: the same grammar.
void TestExact::readExactRefuses()
{
    QFETCH(QString, separator);
    QFETCH(QString, text);
    numtext::SetDecimalSeparator(separator.toStdString());
    QVERIFY_THROWS_EXCEPTION(numtext::EConvertError, numtext::ParseNumber(text.toStdString()));
    QVERIFY_THROWS_EXCEPTION(numtext::EConvertError, exact::ReadExact(text.toStdString()));
}

void TestExact::wurzel_data()
{
    QTest::addColumn<QString>("value");  // a fraction p/q
    QTest::addColumn<QString>("faktor");
    QTest::addColumn<QString>("radikand");

    const cpp_int m61 = (cpp_int(1) << 61) - 1, m89 = (cpp_int(1) << 89) - 1;  // primes
    const auto text = [](const cpp_int& n) { return QString::fromStdString(n.str()); };
    QTest::newRow("zero") << "0"
                          << "0"
                          << "1";
    QTest::newRow("one") << "1"
                         << "1"
                         << "1";
    QTest::newRow("worked example's dmin squared") << "8214/107"
                                                   << "37/107"
                                                   << "642";
    QTest::newRow("root in the denominator") << "1/2"
                                             << "1/2"
                                             << "2";
    QTest::newRow("square fraction") << "4/9"
                                     << "2/3"
                                     << "1";
    QTest::newRow("square of a six-digit prime") << text(cpp_int(999983) * 999983 * 7) << "999983"
                                                 << "7";
    QTest::newRow("square below a large prime")
        << text(cpp_int(100003) * 100003 * 10000019) << "100003"
        << "10000019";
    QTest::newRow("two primes beyond the cube root")
        << text(cpp_int(999983) * 1000003) << "1" << text(cpp_int(999983) * 1000003);
    QTest::newRow("square of a prime beyond every word") << text(m89 * m89 * 3) << text(m89) << "3";
    // A word is factored completely, whatever the size of its primes; the
    // values checked with sympy.factorint.
    QTest::newRow("square factor beside two 30-bit primes")
        << "10376283491238466719" << "3" << "1152920387915385191";
    QTest::newRow("21-bit prime squared times another")
        << "9227924086974605833" << "2097169" << "2098153";
    QTest::newRow("31-bit prime squared times 3")
        << "13835058042397261827" << "2147483647" << "3";
    QTest::newRow("largest 32-bit prime squared")
        << "18446744030759878681" << "4294967291" << "1";
    QTest::newRow("62-bit prime") << "4611686018427387847" << "1" << "4611686018427387847";
    QTest::newRow("square of a 21-bit prime in the denominator")
        << "1/9227924086974605833" << "1/4400181428857" << "2098153";
    QTest::newRow("a word once the small primes are out")
        << "336570041793031835399983519123560888699" << "7312376155460769" << "6294459";
    // A small prime many times beside a prime beyond every word: as often as
    // the powers of it that fit a word take out (3^63, 5^31), and around that.
    for (const unsigned p : { 3U, 5U })
        for (const unsigned k : { 30U, 31U, 32U, 63U, 64U, 65U, 1001U, 4096U }) {
            const cpp_int power = boost::multiprecision::pow(cpp_int(p), k);
            const cpp_int half = boost::multiprecision::pow(cpp_int(p), k / 2);
            const cpp_int rest = (k % 2 ? p : 1) * m89;
            QTest::addRow("%u^%u times a long prime", p, k) << text(power * m89) << text(half)
                                                            << text(rest);
            QTest::addRow("%u^%u times a long prime in the denominator", p, k)
                << "1/" + text(power * m89) << "1/" + text(half * rest) << text(rest);
        }
    // Too large to factor: a square factor of a large prime stays under the
    // root, and the value is still the same.
    QTest::newRow("large prime square under a large prime")
        << text(m61 * m61 * m89) << "1" << text(m61 * m61 * m89);
}

void TestExact::wurzel()
{
    QFETCH(QString, value);
    QFETCH(QString, faktor);
    QFETCH(QString, radikand);
    const cpp_rational x(value.toStdString());
    const exact::TWurzel root = exact::Wurzel(x);
    QCOMPARE(Text(root.faktor), faktor);
    QCOMPARE(QString::fromStdString(root.radikand.str()), radikand);
    QCOMPARE(root.faktor * root.faktor * root.radikand, x);
}

void TestExact::zeilen_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("points");  // A, B, C
    // konst, r, rquadrat, Zaehler, Nenner, rmin, dmin, Flaeche
    QTest::addColumn<QStringList>("values");

    QTest::newRow("worked example")
        << "," << QStringList { "3", "-4", "1", "-2", "5", "2", "1", "7", "-6" }
        << QStringList { "174", "-204", "107", "102", "107", "102/107", "37/107 · √642",
               "37/2 · √6" };
    // The root is too long to write out; the factor is shorter than its
    // description would be.
    QTest::newRow("long root beside a shorter fraction")
        << "," << QStringList { "0,1", "1,5E10", "-2,5", "1", "2", "3", "0", "0", "0" }
        << QStringList { "11250000000000000000313/50", "-11249999998500000000683/25",
               "11249999997000000001753/50", "11249999998500000000683/50",
               "11249999997000000001753/50",
               "11249999998500000000683/11249999997000000001753",
               "2/11249999997000000001753 · √(Zahl mit 45 Ziffern)",
               "1/10 · √56250000011100000000822" };
    QTest::newRow("foot before A, integers")
        << "," << QStringList { "0", "0", "0", "1", "0", "0", "-2", "1", "0" }
        << QStringList { "5", "4", "1", "-2", "1", "-2", "1", "1/2" };
    // The decimals show dmin as 5,38485744936209E-16.
    QTest::newRow("C on g, decimal commas")
        << "," << QStringList { "4,7", "0,7", "1", "8", "0,5", "6", "-0,91", "1,04", "-7,5" }
        << QStringList { "1038377/10000", "61081/500", "3593/100", "-61081/1000", "3593/100",
               "-17/10", "0", "0" };
    QTest::newRow("roots that disappear")
        << "," << QStringList { "0", "0", "0", "3", "0", "0", "0", "4", "0" }
        << QStringList { "16", "0", "9", "0", "9", "0", "4", "6" };
    QTest::newRow("decimal roots that disappear")
        << "." << QStringList { "0", "0", "0", "1", "0", "0", "0", "0.3", "0.4" }
        << QStringList { "1/4", "0", "1", "0", "1", "0", "1/2", "1/4" };
    QTest::newRow("A equals B") << ","
                                << QStringList { "1", "2", "3", "1,0", "2", "3e0", "0", "0", "0" }
                                << QStringList { "14", "0", "0", "", "", "", "", "" };
    // Every denominator a power of 2 and 5, rmin's a product of others.
    QTest::newRow("mixed decimals and exponents")
        << ","
        << QStringList { "0,125", "-2,5", "3e2", "1e-3", "7", "-0,75", "12,5", "0,0625", "-4" }
        << QStringList { "23699381/256", "-365803237/2000", "22635206969/250000", "365803237/4000",
               "22635206969/250000", "45725404625/45270413938",
               "1/362163311504 · √26989341943372679394512097", "1/16000 · √1192361173473513" };
    // The decimals of rquadrat underflow to 0; exactly, A and B differ.
    QTest::newRow("too long, small")
        << "," << QStringList { "0", "0", "0", "1E-200", "0", "0", "0", "1E-200", "0" }
        << QStringList { "Bruch mit 1 Ziffer im Zähler und 401 im Nenner", "0",
               "Bruch mit 1 Ziffer im Zähler und 401 im Nenner", "0",
               "Bruch mit 1 Ziffer im Zähler und 401 im Nenner", "0",
               "Bruch mit 1 Ziffer im Zähler und 201 im Nenner",
               "Bruch mit 1 Ziffer im Zähler und 401 im Nenner" };
    QTest::newRow("too long, large")
        << "," << QStringList { "1E300", "0", "0", "0", "1E300", "0", "0", "0", "1E300" }
        << QStringList { "ganze Zahl mit 601 Ziffern", "negative ganze Zahl mit 601 Ziffern",
               "ganze Zahl mit 601 Ziffern", "ganze Zahl mit 601 Ziffern",
               "ganze Zahl mit 601 Ziffern", "1/2", "ganze Zahl mit 300 Ziffern · √6",
               "ganze Zahl mit 600 Ziffern · √3" };
    QTest::newRow("too long, many digits")
        << ","
        << QStringList { "0,1234567890123456789", "0", "0", "1", "1", "1", "0", "0",
               "0,98765432109876543" }
        << QStringList { "Bruch mit 38 Ziffern im Zähler und 39 im Nenner",
               "negativer Bruch mit 38 Ziffern im Zähler und 38 im Nenner",
               "Bruch mit 39 Ziffern im Zähler und 39 im Nenner",
               "Bruch mit 38 Ziffern im Zähler und 39 im Nenner",
               "Bruch mit 39 Ziffern im Zähler und 39 im Nenner",
               "Bruch mit 38 Ziffern im Zähler und 38 im Nenner",
               "Bruch mit 1 Ziffer im Zähler und 55 im Nenner · √(Zahl mit 110 Ziffern)",
               "3/2000000000000000000000000000000000000 · √(Zahl mit 72 Ziffern)" };
    // A pasted as a long power of a prime or of ten, B = (1, 0, 0) and C =
    // (0, 1, 0): dmin is 1 and the area (1 - ax) / 2, with the prime or 10
    // to a power of tens of thousands under each root; the digit counts
    // computed with Python's fractions.
    const auto aufDerXAchse
        = [](const QString& ax) { return QStringList { ax, "0", "0", "1", "0", "0", "0", "1", "0" }; };
    QTest::newRow("5^45000 as decimals")
        << "," << aufDerXAchse(Nachkomma(5, 45000))
        << QStringList { "Bruch mit 18938 Ziffern im Zähler und 18938 im Nenner",
               "Bruch mit 18937 Ziffern im Zähler und 18937 im Nenner",
               "Bruch mit 18937 Ziffern im Zähler und 18938 im Nenner",
               "negativer Bruch mit 18937 Ziffern im Zähler und 18938 im Nenner",
               "Bruch mit 18937 Ziffern im Zähler und 18938 im Nenner",
               "negativer Bruch mit 9469 Ziffern im Zähler und 9469 im Nenner", "1",
               "Bruch mit 9469 Ziffern im Zähler und 9469 im Nenner" };
    QTest::newRow("3^60000 as decimals")
        << "," << aufDerXAchse(Nachkomma(3, 60000))
        << QStringList { "Bruch mit 57257 Ziffern im Zähler und 57257 im Nenner",
               "Bruch mit 57256 Ziffern im Zähler und 57256 im Nenner",
               "Bruch mit 57256 Ziffern im Zähler und 57257 im Nenner",
               "negativer Bruch mit 57256 Ziffern im Zähler und 57257 im Nenner",
               "Bruch mit 57256 Ziffern im Zähler und 57257 im Nenner",
               "negativer Bruch mit 28628 Ziffern im Zähler und 28628 im Nenner", "1",
               "Bruch mit 28628 Ziffern im Zähler und 28629 im Nenner" };
    QTest::newRow("2^100000 as decimals")
        << "," << aufDerXAchse(Nachkomma(2, 100000))
        << QStringList { "Bruch mit 42083 Ziffern im Zähler und 42083 im Nenner",
               "Bruch mit 42080 Ziffern im Zähler und 42083 im Nenner",
               "Bruch mit 42077 Ziffern im Zähler und 42083 im Nenner",
               "negativer Bruch mit 42080 Ziffern im Zähler und 42083 im Nenner",
               "Bruch mit 42077 Ziffern im Zähler und 42083 im Nenner",
               "negativer Bruch mit 21042 Ziffern im Zähler und 21039 im Nenner", "1",
               "Bruch mit 21039 Ziffern im Zähler und 21042 im Nenner" };
    QTest::newRow("1 and 30000 zeros")
        << "," << aufDerXAchse("1" + QString(30000, '0'))
        << QStringList { "ganze Zahl mit 60001 Ziffern", "negative ganze Zahl mit 60001 Ziffern",
               "ganze Zahl mit 60000 Ziffern", "ganze Zahl mit 60000 Ziffern",
               "ganze Zahl mit 60000 Ziffern",
               "Bruch mit 30001 Ziffern im Zähler und 30000 im Nenner", "1",
               "Bruch mit 30000 Ziffern im Zähler und 1 im Nenner" };
    QTest::newRow("30000 zeros after the comma, then 1")
        << "," << aufDerXAchse("0," + QString(30000, '0') + "1")
        << QStringList { "Bruch mit 60003 Ziffern im Zähler und 60003 im Nenner",
               "Bruch mit 30001 Ziffern im Zähler und 60002 im Nenner",
               "Bruch mit 60002 Ziffern im Zähler und 60003 im Nenner",
               "negativer Bruch mit 30001 Ziffern im Zähler und 60003 im Nenner",
               "Bruch mit 60002 Ziffern im Zähler und 60003 im Nenner",
               "negativer Bruch mit 1 Ziffer im Zähler und 30001 im Nenner", "1",
               "Bruch mit 30001 Ziffern im Zähler und 30002 im Nenner" };
}

void TestExact::zeilen()
{
    QFETCH(QString, separator);
    QFETCH(QStringList, points);
    QFETCH(QStringList, values);
    numtext::SetDecimalSeparator(separator.toStdString());
    const QStringList lines = Lines(Read(points));
    QCOMPARE(lines, Exakt(values));
    for (const QString& line : lines)
        QVERIFY2(line.size() <= 90, qPrintable(line));
}

// Nine pasted texts as long as a field takes, with far exponents: the exact
// values of one click are read, computed and written, the long ones as a
// number of digits. bench_exact times the same texts.
void TestExact::longTexts()
{
    numtext::SetDecimalSeparator(",");
    QRandomGenerator random(7);
    QStringList texts;
    for (int i = 0; i < 9; ++i) {
        QString digits;
        for (int k = 0; k < 32000; ++k)
            digits += QChar('1' + random.bounded(9));
        texts << (i % 2 ? "-0," : "0,") + digits + (i % 3 ? "E-500" : "E300");
    }
    const QStringList lines = Lines(Read(texts));
    QVERIFY(lines.last().startsWith("exakt: Bruch mit "));
}

QTEST_APPLESS_MAIN(TestExact)
#include "tst_exact.moc"
