#include "import/TextCodec.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace korva::import {

namespace {

// windows-1252 0x80..0x9F; 0 marks the five bytes the code page leaves undefined, which we
// pass through as the C1 control of the same value.
constexpr char16_t HighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

inline char16_t ansiChar(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) {
        const char16_t c = HighControls[b - 0x80];
        return c ? c : char16_t(b);
    }
    return char16_t(b);
}

#ifdef __SSE2__
// Widens the eight bytes of the low half of v (the high half is zero), upper-casing a..z when
// asked; false, with nothing written, when one is not ASCII.
inline bool widen8(__m128i v, char16_t* dst, bool upper) {
    if (_mm_movemask_epi8(v) != 0)
        return false;
    if (upper) {
        // ASCII bytes are positive as signed, so a signed compare finds a..z.
        const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('a' - 1)),
                                            _mm_cmplt_epi8(v, _mm_set1_epi8('z' + 1)));
        v = _mm_sub_epi8(v, _mm_and_si128(lower, _mm_set1_epi8(32)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
    return true;
}

inline __m128i load8(const unsigned char* src) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src));
}
#endif

// Widens the leading ASCII bytes of src, upper-casing a..z when asked; returns how many were
// done (all of them unless one is not ASCII). Bank texts are short, so a text of 8 or more
// bytes goes in blocks of eight, the last block overlapping the one before.
qsizetype widenAsciiPrefix(const unsigned char* src, qsizetype n, char16_t* dst, bool upper) {
    qsizetype i = 0;
#ifdef __SSE2__
    if (n >= 8) {
        for (; n - i >= 8; i += 8) {
            if (!widen8(load8(src + i), dst + i, upper))
                return i;
        }
        if (i < n && !widen8(load8(src + n - 8), dst + n - 8, upper))
            return i;
        return n;
    }
#endif
    for (; i < n; ++i) {
        const unsigned char b = src[i];
        if (b >= 0x80)
            return i;
        dst[i] = upper && unsigned(b - 'a') < 26u ? char16_t(b - 32) : char16_t(b);
    }
    return n;
}

} // namespace

QString fromAnsi(QByteArrayView bytes) {
    QString out;
    appendAnsi(out, bytes, false);
    return out;
}

void appendAnsi(QString& out, QByteArrayView bytes, bool upper) {
    const qsizetype start = out.size();
    out.resize(start + bytes.size());
    decodeAnsi(bytes, reinterpret_cast<char16_t*>(out.data()) + start, upper);
}

void decodeAnsi(QByteArrayView bytes, char16_t* dst, bool upper) {
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = widenAsciiPrefix(src, n, dst, upper); i < n; ++i) {
        const unsigned char b = src[i];
        if (b < 0x80) {
            dst[i] = upper && unsigned(b - 'a') < 26u ? char16_t(b - 32) : char16_t(b);
        } else {
            const QChar c(ansiChar(b));
            dst[i] = (upper ? c.toUpper() : c).unicode();
        }
    }
}

std::optional<QByteArray> toAnsi(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32; ++i) {
            if (ansiChar(static_cast<unsigned char>(0x80 + i)) == u)
                found = 0x80 + i;
        }
        if (found < 0)
            return std::nullopt;
        out.append(char(found));
    }
    return out;
}

bool widenAscii(QByteArrayView bytes, char16_t* out) {
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    return widenAsciiPrefix(src, bytes.size(), out, false) == bytes.size();
}

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

bool isValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int more;
        char32_t cp;
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + more >= n)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

QString decodeBankText(QByteArrayView bytes) {
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return fromAnsi(bytes);
}

} // namespace korva::import
