#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Builds GIF streams block by block for tests. Images carry real LZW data
// (every pixel a literal code, a clear code before the table grows), so the
// image decoders read them; offset() marks where the next block begins.
class GifBuilder {
public:
    // A 4-colour global table (white, red, green, blue) unless told otherwise;
    // tableSizeField < 0: no global table.
    explicit GifBuilder(std::uint16_t width, std::uint16_t height, int tableSizeField = 1, const char* version = "89a")
    {
        m_bytes = QByteArray("GIF") + version;
        word(width);
        word(height);
        m_bytes += char(tableSizeField >= 0 ? 0x80 | tableSizeField : 0);
        m_bytes += char(0);
        m_bytes += char(0);
        if (tableSizeField >= 0)
            colorTable(tableSizeField);
    }

    qsizetype offset() const { return m_bytes.size(); }
    QByteArray bytes() const { return m_bytes; }

    GifBuilder& graphicControl(std::uint8_t packed, std::uint16_t delay, std::uint8_t transparentIndex = 0)
    {
        m_bytes += "\x21\xF9\x04";
        m_bytes += char(packed);
        word(delay);
        m_bytes += char(transparentIndex);
        m_bytes += char(0);
        return *this;
    }

    // disposal 0-7, transparency on index 0 (white) when asked.
    GifBuilder& frameControl(int disposal, std::uint16_t delay, bool transparentWhite = false)
    {
        return graphicControl(std::uint8_t((disposal << 2) | (transparentWhite ? 1 : 0)), delay, 0);
    }

    GifBuilder& comment(const QByteArray& text)
    {
        m_bytes += "\x21\xFE";
        subBlocks(text);
        return *this;
    }

    GifBuilder& loopExtension()
    {
        m_bytes += "\x21\xFF\x0BNETSCAPE2.0";
        m_bytes += QByteArray("\x03\x01\x00\x00\x00", 5);
        return *this;
    }

    GifBuilder& plainText()
    {
        m_bytes += "\x21\x01\x0C";
        m_bytes += QByteArray(12, '\x01');
        subBlocks("hello");
        return *this;
    }

    // An image filled with one colour index of the global table.
    GifBuilder& image(std::uint16_t left, std::uint16_t top, std::uint16_t width, std::uint16_t height,
                      std::uint8_t colorIndex, int localTableSizeField = -1)
    {
        m_bytes += char(0x2C);
        word(left);
        word(top);
        word(width);
        word(height);
        m_bytes += char(localTableSizeField >= 0 ? 0x80 | localTableSizeField : 0);
        if (localTableSizeField >= 0)
            colorTable(localTableSizeField);
        m_bytes += char(2); // LZW minimum code size
        subBlocks(LiteralCodes(int(width) * int(height), colorIndex));
        return *this;
    }

    GifBuilder& raw(const QByteArray& bytes)
    {
        m_bytes += bytes;
        return *this;
    }

    GifBuilder& trailer() { return raw(";"); }

private:
    void word(std::uint16_t value)
    {
        m_bytes += char(value & 0xFF);
        m_bytes += char(value >> 8);
    }

    void colorTable(int sizeField)
    {
        const QByteArray first("\xFF\xFF\xFF\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 12);
        const int bytes = 3 * (2 << sizeField);
        m_bytes += (first + QByteArray(768, '\0')).left(bytes);
    }

    void subBlocks(const QByteArray& data)
    {
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray piece = data.mid(at, 255);
            m_bytes += char(piece.size());
            m_bytes += piece;
        }
        m_bytes += char(0);
    }

    // 3-bit codes, least significant bit first: clear, then two pixels,
    // then clear again, so the code width never grows.
    static QByteArray LiteralCodes(int pixels, std::uint8_t index)
    {
        QByteArray out;
        std::uint32_t buffer = 0;
        int bits = 0;
        auto put = [&](std::uint32_t code) {
            buffer |= code << bits;
            bits += 3;
            while (bits >= 8) {
                out += char(buffer & 0xFF);
                buffer >>= 8;
                bits -= 8;
            }
        };
        for (int i = 0; i < pixels; ++i) {
            if (i % 2 == 0)
                put(4); // clear
            put(index);
        }
        put(5); // end of information
        if (bits > 0)
            out += char(buffer & 0xFF);
        return out;
    }

    QByteArray m_bytes;
};
