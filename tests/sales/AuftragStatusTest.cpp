// Status changes of an order and their history rows.
#include "sales/Orvo_AuftragStatus.h"

#include <gtest/gtest.h>

using namespace orvo::sales;

namespace {
// The comma-separated list of end statuses handed to every status check below: RE, SA and FS.
const QString kEnd = "RE,SA,FS";
}

TEST(AuftragStatus, EndStatusesRefuseAMoveBack)
{
    // Each case gives the old and the new status, whether the move is allowed and the message
    // expected; the second case shows that only the code before " - " is compared and reported.
    struct Case { const char *von, *nach; bool erlaubt; const char *meldung; };
    const Case cases[] = {
        {"RE", "FE", false, "RE -> FE"},
        {"RE - Rechnung gedruckt", "FE - fertig", false, "RE -> FE"},
        {"RE", "SA", true, ""}, // one end status to another
        {"AU", "FE", true, ""},
        {"", "RE", true, ""},
    };
    for (const Case &c : cases) {
        const StatusPruefung p = PruefeStatusWechsel(c.von, c.nach, kEnd);
        EXPECT_EQ(p.erlaubt, c.erlaubt) << c.von << " " << c.nach;
        EXPECT_EQ(p.meldung, c.meldung);
    }
    // SA is found in the end list even with "/Sammelrechnung" after it, so access is locked with
    // "-,0,0"; a status outside the list gives an empty string.
    EXPECT_EQ(ZugriffsSperre("SA/Sammelrechnung", kEnd), "-,0,0");
    EXPECT_EQ(ZugriffsSperre("AU", kEnd), "");
    EXPECT_EQ(StatusCode("FE - fertig"), "FE");
}

TEST(AuftragStatus, StatusTextsEventsAndHistoryRows)
{
    // Each case gives the raw text, the expected code and remark (both upper-cased) and whether a
    // leading '+' marks it as an event.
    struct Case { const char *text, *code, *bemerkung; bool ereignis; };
    const Case cases[] = {
        {"fe", "FE", "", false},
        {"[fe] - fertig gemeldet", "FE", "FERTIG GEMELDET", false},
        {"+Info - Kunde angerufen", "INFO", "KUNDE ANGERUFEN", true},
        {"+ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST", "", true}, // at most 20 characters
        {"  ", "", "", false},
    };
    for (const Case &c : cases) {
        const StatusText s = ZerlegeStatusText(c.text);
        EXPECT_EQ(s.code, c.code) << c.text;
        EXPECT_EQ(s.bemerkung, c.bemerkung) << c.text;
        EXPECT_EQ(s.ereignis, c.ereignis) << c.text;
    }
    // Print status texts split at '~', and unlike ZerlegeStatusText they keep the remark's case.
    const StatusText druck = ZerlegeDruckStatusText("re~Rechnung gedruckt");
    EXPECT_EQ(druck.code, "RE");
    EXPECT_EQ(druck.bemerkung, "Rechnung gedruckt");
    EXPECT_EQ(StatusFesttextSchluessel("FE"), "STATUS-FE");
    EXPECT_EQ(StatusFesttextSchluessel("RE", true), "DRUCKSTATUS-RE");
    // The spaces are dropped from the name before "_" and the number are appended.
    EXPECT_EQ(HistorienBearbeiter("Hans Muster", 3), "HansMuster_3");
}

TEST(AuftragStatus, WaitingDaysAndFinishDate)
{
    const QDate erste(2024, 3, 1), heute(2024, 3, 5);
    EXPECT_EQ(NeueWartezeit(2, "ET", "ET", "FE", erste, heute), 7); // 2 + 4 days + 1
    // Changing any one of the three status arguments from the first case's values gives nullopt,
    // so the stored waiting time stays as it is.
    EXPECT_EQ(NeueWartezeit(2, "ET", "AU", "FE", erste, heute), std::nullopt);
    EXPECT_EQ(NeueWartezeit(2, "ET", "ET", "ET", erste, heute), std::nullopt);
    EXPECT_EQ(NeueWartezeit(2, "<none>", "ET", "FE", erste, heute), std::nullopt);

    // FE is in the finished list "FE,FS" and no finish date is set yet, so the date becomes today.
    const FertigDaten neu = FertigNachStatus("FE", kEnd, "FE,FS", QDate(), erste, heute);
    EXPECT_EQ(neu.fertigDatum, heute);
    EXPECT_EQ(neu.repZeit, 5); // 1.3. to 5.3. plus one
    // An existing finish date of 4.3. is kept, and the repair time runs up to it: 1.3. to 4.3.
    // plus one is 4.
    const FertigDaten schon = FertigNachStatus("RE", kEnd, "FE,FS", QDate(2024, 3, 4), erste, heute);
    EXPECT_EQ(schon.fertigDatum, std::nullopt);
    EXPECT_EQ(schon.repZeit, 4);
    // AU is in neither list and there is no date, so nothing changes.
    const FertigDaten offen = FertigNachStatus("AU", kEnd, "FE,FS", QDate(), erste, heute);
    EXPECT_EQ(offen.fertigDatum, std::nullopt);
    EXPECT_EQ(offen.repZeit, std::nullopt);
}
