#pragma once
// The Swiss QR-bill as a report object: payment part and receipt, 210 x 105 mm, placed at
// the foot of an A4 page. Every text property may hold [expressions].

#include "platform/report/ReportObjects.h"

namespace orvo::report {

class QrBillObject : public ReportView
{
    Q_OBJECT
    Q_PROPERTY(QString Account MEMBER account)
    Q_PROPERTY(QString CreditorName MEMBER creditorName)
    Q_PROPERTY(QString CreditorStreet MEMBER creditorStreet)
    Q_PROPERTY(QString CreditorHouseNo MEMBER creditorHouseNo)
    Q_PROPERTY(QString CreditorPostalCode MEMBER creditorPostalCode)
    Q_PROPERTY(QString CreditorTown MEMBER creditorTown)
    Q_PROPERTY(QString CreditorCountry MEMBER creditorCountry)
    Q_PROPERTY(QString Amount MEMBER amount)
    Q_PROPERTY(QString Currency MEMBER currency)
    Q_PROPERTY(QString DebtorName MEMBER debtorName)
    Q_PROPERTY(QString DebtorStreet MEMBER debtorStreet)
    Q_PROPERTY(QString DebtorHouseNo MEMBER debtorHouseNo)
    Q_PROPERTY(QString DebtorPostalCode MEMBER debtorPostalCode)
    Q_PROPERTY(QString DebtorTown MEMBER debtorTown)
    Q_PROPERTY(QString DebtorCountry MEMBER debtorCountry)
    Q_PROPERTY(ReferenceKind ReferenceType MEMBER referenceType)
    Q_PROPERTY(QString Reference MEMBER reference)
    Q_PROPERTY(QString InvoiceNumber MEMBER invoiceNumber)
    Q_PROPERTY(QString Message MEMBER message)
    Q_PROPERTY(QString BillInformation MEMBER billInformation)
    Q_PROPERTY(BillLanguage Language MEMBER language)
    Q_PROPERTY(bool SeparatorLines MEMBER separatorLines)
public:
    // Automatic: QRR with a QR-IBAN, SCOR with an IBAN and a reference, else none.
    enum ReferenceKind { Automatic, QRR, SCOR, NON };
    Q_ENUM(ReferenceKind)
    enum BillLanguage { German, French, Italian, English };
    Q_ENUM(BillLanguage)

    static constexpr double kWidth = 210;
    static constexpr double kHeight = 105;

    QrBillObject()
    {
        width = kWidth;
        height = kHeight;
    }
    QString typeName() const override { return QStringLiteral("QrBill"); }

    QString account;
    QString creditorName, creditorStreet, creditorHouseNo, creditorPostalCode, creditorTown;
    QString creditorCountry = QStringLiteral("CH");
    QString amount; // empty: the payer writes the amount by hand
    QString currency = QStringLiteral("CHF");
    QString debtorName, debtorStreet, debtorHouseNo, debtorPostalCode, debtorTown;
    QString debtorCountry = QStringLiteral("CH");
    ReferenceKind referenceType = Automatic;
    QString reference;     // a complete QRR or SCOR reference
    QString invoiceNumber; // without Reference: the reference is built from it
    QString message;
    QString billInformation;
    BillLanguage language = German;
    bool separatorLines = true; // lines and scissors for paper without perforation
};

} // namespace orvo::report
