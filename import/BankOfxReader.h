#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace korva::import {

class OfxPieces;

// One transaction of an OFX file, as read.
class TOFXItem {
public:
    QString MovType;   // TRNTYPE
    QDate MovDate;     // DTPOSTED; invalid when the transaction has none
    Money Value;       // TRNAMT, signed as in the file
    QString ID;        // FITID
    QString Document;  // CHECKNUM or REFNUM, the later of the two
    QString Desc;      // MEMO
    int Statement = 0; // index of the statement (TOFXStatement) the transaction belongs to
};

// One statement of the file (a bank or card account's transaction list), as its ACCTID names
// it. A file may hold several, each of its own account.
struct TOFXStatement {
    int BankID = 0;    // BANKID in force where the statement's account is named
    QString AccountID; // ACCTID, reshaped by the account mask
    QString AccountType;
};

// Reads an OFX statement (SGML or XML form) line by line and keeps its transactions in file
// order, with the bank, the account and the ledger balance.
class TBankOfxReader : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString OFXFile READ OFXFile WRITE setOFXFile)

public:
    explicit TBankOfxReader(QObject* AOwner = nullptr);
    ~TBankOfxReader() override;
    static TBankOfxReader* Create(QObject* AOwner) { return new TBankOfxReader(AOwner); }

    // Reads OFXFile. Formato is the account mask ("" for none), PosFinalMemo the line position
    // that ends a MEMO without closing tag (0 for none). Returns whether an <OFX> line was
    // found; false also when the file cannot be opened. A date or amount that does not convert
    // throws StatementError naming the line and the tag.
    bool Process(const QString& Formato, int PosFinalMemo);
    // The same over an open device (tests and fuzzing read from memory).
    bool Process(QIODevice& device, const QString& Formato, int PosFinalMemo);

    int Count() const { return static_cast<int>(FListItems.size()); }
    // nullptr when iIndex is out of range.
    const TOFXItem* Get(int iIndex) const;

    // 1-based position of the nOcorr-th occurrence of iString in fString, overlapping ones
    // counted; 0 when there are fewer (or iString is empty).
    static int StrPos(const QString& iString, const QString& fString, int nOcorr);
    // fString read back as UTF-8 when fFormato names a UTF encoding. Text already decoded, or
    // whose bytes are not UTF-8, comes back unchanged instead of garbled.
    static QString FormataString(const QString& fFormato, const QString& fString);

    // The file's statements in file order; transactions before any ACCTID belong to a first
    // statement without account.
    const std::vector<TOFXStatement>& Statements() const { return FStatements; }

    // The last BANKID and ACCTID of the file (of its last statement).
    int BankID() const { return FBankID; }
    const QString& AccountID() const { return FAccountID; }
    const QString& AccountType() const { return FAccountType; }
    const QString& FormatLing() const { return FFormatLing; }
    Money FinalBalance() const { return FFinalBalance; }
    Money InitialBalance() const { return FInitialBalance; }

    const QString& OFXFile() const { return FOFXFile; }
    void setOFXFile(const QString& path) { FOFXFile = path; }

private:
    bool run(QIODevice& device, const QString& Formato, int PosFinalMemo);
    // `line` is the one of the transaction's <STMTTRN>, for messages.
    void readTransaction(OfxPieces& in, std::int64_t line, int PosFinalMemo, bool fixedOrder);
    void readLedgerBalance(OfxPieces& in);
    QString typeValue(const struct Piece& p);
    QString memoText(QByteArrayView bytes);
    TOFXItem* NovoItem();
    void LimpaItens();

    // Items stay where they are while the list grows (Get hands out pointers), and come in
    // blocks of many, so a long statement costs few allocations.
    // An item is made in its place when it is added, not with the rest of its block, so its
    // memory is written while the parser is about to fill it.
    class ItemList {
    public:
        ItemList() = default;
        ItemList(const ItemList&) = delete;
        ItemList& operator=(const ItemList&) = delete;
        ~ItemList() { clear(); }

        TOFXItem& add();
        qsizetype size() const { return size_; }
        const TOFXItem& operator[](qsizetype i) const {
            return *blocks_[std::size_t(i / BlockSize)]->item(i % BlockSize);
        }
        void clear();

    private:
        static constexpr qsizetype BlockSize = 1024;
        struct Block {
            alignas(TOFXItem) unsigned char bytes[sizeof(TOFXItem) * BlockSize];
            TOFXItem* item(qsizetype i) {
                return std::launder(reinterpret_cast<TOFXItem*>(bytes)) + i;
            }
        };
        std::vector<std::unique_ptr<Block>> blocks_;
        qsizetype size_ = 0;
    };

    QString FOFXFile;
    ItemList FListItems;
    std::vector<TOFXStatement> FStatements;
    int FBankID = 0;
    QString FAccountID;
    QString FAccountType;
    QString FFormatLing;
    Money FFinalBalance;
    Money FInitialBalance;
    // A file repeats a handful of transaction types; items share those strings.
    std::vector<std::pair<QByteArray, QString>> FTypes;
    // Recent descriptions, by a hash of their bytes.
    std::vector<QString> FMemos;
};

} // namespace korva::import
