<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About LarkspurMailChecker</source>
        <translation>Über LarkspurMailChecker</translation>
    </message>
    <message>
        <source>LarkspurMailChecker Version 1.0</source>
        <translation>LarkspurMailChecker Version 1.0</translation>
    </message>
    <message>
        <source>Tells you when new webmail has arrived.</source>
        <translation>Meldet, wenn neue Webmail angekommen ist.</translation>
    </message>
    <message>
        <source>Support / Comments:</source>
        <translation>Hilfe / Anmerkungen:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CCheckerApp</name>
    <message>
        <source>%1 cannot make sure that it runs only once.

%2

Free some space there or remove what stands in the way, then start it again.</source>
        <translation>%1 kann nicht sicherstellen, dass nur eine Instanz davon läuft.

%2

Schaffen Sie dort Platz oder entfernen Sie, was im Weg steht, und starten Sie es dann erneut.</translation>
    </message>
</context>
<context>
    <name>CCheckerDlg</name>
    <message>
        <source>Larkspur ID:</source>
        <translation>Larkspur-ID:</translation>
    </message>
    <message>
        <source>(@larkspur.example or @lark.example)</source>
        <translation>(@larkspur.example oder @lark.example)</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Intervall:</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Minimize to System Tray</source>
        <translation>In den Systemabschnitt minimieren</translation>
    </message>
    <message>
        <source>Start With Windows</source>
        <translation>Beim Anmelden starten</translation>
    </message>
    <message>
        <source>Save Password</source>
        <translation>Passwort speichern</translation>
    </message>
    <message>
        <source>Automatically log in when started</source>
        <translation>Beim Start automatisch anmelden</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>Spenden</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Mail check animation</source>
        <translation>Animation der E-Mail-Prüfung</translation>
    </message>
    <message>
        <source>Not checking</source>
        <translation>Keine Prüfung</translation>
    </message>
    <message>
        <source>Checking for new mail</source>
        <translation>Sucht nach neuen E-Mails</translation>
    </message>
    <message>
        <source>Login Failed</source>
        <translation>Anmeldung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Opening saved password…</source>
        <translation>Gespeichertes Passwort wird entsperrt …</translation>
    </message>
    <message>
        <source>Saved password locked</source>
        <translation>Gespeichertes Passwort gesperrt</translation>
    </message>
    <message>
        <source>The saved password is locked: unlock the keyring, or type the password</source>
        <translation>Das gespeicherte Passwort ist gesperrt: Entsperren Sie den Schlüsselbund oder geben Sie das Passwort ein</translation>
    </message>
    <message>
        <source>Login refused: too many failed attempts. Try again later.</source>
        <translation>Anmeldung abgewiesen: zu viele fehlgeschlagene Versuche. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Waiting for the next check</source>
        <translation>Wartet auf die nächste Prüfung</translation>
    </message>
</context>
<context>
    <name>CMailDlg</name>
    <message>
        <source>Mail — Larkspur Mail Checker</source>
        <translation>E-Mail — Larkspur Mail Checker</translation>
    </message>
</context>
<context>
    <name>CNewMailsDlg</name>
    <message>
        <source>New Larkspur Mails</source>
        <translation>Neue Larkspur-E-Mails</translation>
    </message>
    <message>
        <source>Mark as &amp;read</source>
        <translation>Als &amp;gelesen markieren</translation>
    </message>
</context>
<context>
    <name>CheckerMenus</name>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>An&amp;halten</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Desktop notifications</source>
        <translation>Desktop-Benachrichtigungen</translation>
    </message>
    <message>
        <source>Tell me about each mail once</source>
        <translation>Jede E-Mail nur einmal melden</translation>
    </message>
    <message>
        <source>&amp;Mark all read</source>
        <translation>Alle als &amp;gelesen markieren</translation>
    </message>
    <message>
        <source>&amp;Pause notifications</source>
        <translation>Benachrichtigungen &amp;aussetzen</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 Minuten</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>2 hours</source>
        <translation>2 Stunden</translation>
    </message>
    <message>
        <source>Until tomorrow 08:00</source>
        <translation>Bis morgen 08:00</translation>
    </message>
    <message>
        <source>&amp;Resume notifications</source>
        <translation>Benachrichtigungen fo&amp;rtsetzen</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>&amp;About LarkspurMailChecker...</source>
        <translation>&amp;Über LarkspurMailChecker …</translation>
    </message>
    <message>
        <source>Chec&amp;k Now</source>
        <translation>Jetzt &amp;prüfen</translation>
    </message>
    <message>
        <source>Sho&amp;w new mails</source>
        <translation>Neue E-Mails an&amp;zeigen</translation>
    </message>
    <message>
        <source>Webmail ser&amp;vice...</source>
        <translation>&amp;Webmail-Dienst …</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 is not running</source>
        <translation>%1 läuft nicht</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <comment>the status, then the pause</comment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1 is running but does not answer</source>
        <translation>%1 läuft, antwortet aber nicht</translation>
    </message>
    <message>
        <source>Watches a Larkspur webmail account and tells of new mail. With an option, speaks to the running copy and ends.</source>
        <translation>Überwacht ein Larkspur-Webmail-Konto und meldet neue E-Mails. Mit einer Option spricht es die laufende Instanz an und beendet sich dann.</translation>
    </message>
    <message>
        <source>Print the running copy&apos;s status line; exit status 1 when none runs.</source>
        <translation>Die Statuszeile der laufenden Instanz ausgeben; Rückgabewert 1, wenn keine läuft.</translation>
    </message>
    <message>
        <source>With --status or --watch: one JSON object (text, tooltip, class, count) for status bars.</source>
        <translation>Mit --status oder --watch: ein JSON-Objekt (text, tooltip, class, count) für Statusleisten.</translation>
    </message>
    <message>
        <source>Print the status, then a line at each change.</source>
        <translation>Den Status ausgeben, dann bei jeder Änderung eine Zeile.</translation>
    </message>
    <message>
        <source>Check for mail now.</source>
        <translation>Jetzt auf neue E-Mails prüfen.</translation>
    </message>
    <message>
        <source>Mark the new mails of the last check read on the service.</source>
        <translation>Die neuen E-Mails der letzten Prüfung beim Dienst als gelesen markieren.</translation>
    </message>
    <message>
        <source>Show the main window.</source>
        <translation>Das Hauptfenster anzeigen.</translation>
    </message>
    <message>
        <source>Hold the popup and notifications for MINUTES.</source>
        <translation>Das Popup-Fenster und die Benachrichtigungen für MINUTEN aussetzen.</translation>
    </message>
    <message>
        <source>End a pause of the notifications.</source>
        <translation>Eine Pause der Benachrichtigungen beenden.</translation>
    </message>
    <message>
        <source>End the running copy at once; its settings are saved.</source>
        <translation>Die laufende Instanz sofort beenden; ihre Einstellungen werden gespeichert.</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>kein Sitzungsbus</translation>
    </message>
    <message>
        <source>--pause takes 1 to %1 minutes</source>
        <translation>--pause erwartet 1 bis %1 Minuten</translation>
    </message>
    <message>
        <source>MINUTES</source>
        <translation>MINUTEN</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Mark all read</source>
        <translation>Alle als gelesen markieren</translation>
    </message>
</context>
<context>
    <name>LinkOpenError</name>
    <message>
        <source>The operating system is out
of memory or resources.</source>
        <translation>Dem Betriebssystem fehlt es
an Speicher oder Ressourcen.</translation>
    </message>
    <message>
        <source>The specified file was not found.</source>
        <translation>Die angegebene Datei wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The specified path was not found.</source>
        <translation>Der angegebene Pfad wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The operating system denied
access to the specified file.</source>
        <translation>Das Betriebssystem hat den Zugriff
auf die angegebene Datei verweigert.</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation.</source>
        <translation>Zum Abschließen des Vorgangs war nicht genug Speicher vorhanden.</translation>
    </message>
    <message>
        <source>The .EXE file is invalid
(non-Win32 .EXE or error in .EXE image).</source>
        <translation>Die .EXE-Datei ist ungültig
(keine Win32-.EXE oder Fehler im .EXE-Abbild).</translation>
    </message>
    <message>
        <source>A sharing violation occurred. </source>
        <translation>Eine Freigabeverletzung ist aufgetreten. </translation>
    </message>
    <message>
        <source>The filename association is
incomplete or invalid.</source>
        <translation>Die Dateizuordnung ist
unvollständig oder ungültig.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because the request timed out.</source>
        <translation>Die DDE-Transaktion konnte nicht
abgeschlossen werden, weil die Anfrage zu lange dauerte.</translation>
    </message>
    <message>
        <source>The DDE transaction failed.</source>
        <translation>Die DDE-Transaktion ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because other DDE transactions
were being processed.</source>
        <translation>Die DDE-Transaktion konnte nicht
abgeschlossen werden, weil andere DDE-Transaktionen
bearbeitet wurden.</translation>
    </message>
    <message>
        <source>There is no application associated
with the given filename extension.</source>
        <translation>Der angegebenen Dateiendung ist
keine Anwendung zugeordnet.</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found.</source>
        <translation>Die angegebene Dynamic Link Library wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Unknown Error (%1) occurred.</source>
        <translation>Ein unbekannter Fehler (%1) ist aufgetreten.</translation>
    </message>
    <message>
        <source>Unable to open hyperlink:

</source>
        <translation>Der Link kann nicht geöffnet werden:

</translation>
    </message>
</context>
<context>
    <name>MailText</name>
    <message>
        <source>1 new mail</source>
        <translation>1 neue E-Mail</translation>
    </message>
    <message numerus="yes">
        <source>%n new mails</source>
        <translation>
            <numerusform>%n neue E-Mail</numerusform>
            <numerusform>%n neue E-Mails</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weitere</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NewMailsPage</name>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Betreff:</translation>
    </message>
</context>
<context>
    <name>PageMenu</name>
    <message>
        <source>Copy &amp;link address</source>
        <translation>&amp;Linkadresse kopieren</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
</context>
<context>
    <name>PopupCaption</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>PresentationPause</name>
    <message>
        <source>Notifications paused until %1</source>
        <translation>Benachrichtigungen ausgesetzt bis %1</translation>
    </message>
    <message>
        <source>notifications paused until %1</source>
        <comment>after the status line</comment>
        <translation>Benachrichtigungen ausgesetzt bis %1</translation>
    </message>
</context>
<context>
    <name>SavedPassword</name>
    <message>
        <source>The new password could not be saved: no key to protect it could be had (the keyring gave none, and the key file could not be used). It was not saved in the clear.</source>
        <translation>Das neue Passwort konnte nicht gespeichert werden: Es war kein Schlüssel zu seinem Schutz zu bekommen (der Schlüsselbund gab keinen, und die Schlüsseldatei war nicht nutzbar). Es wurde nicht im Klartext gespeichert.</translation>
    </message>
    <message>
        <source>The new password could not be saved: no key to protect it could be had (the keyring gave none, and the key file could not be used). The password saved before is kept.</source>
        <translation>Das neue Passwort konnte nicht gespeichert werden: Es war kein Schlüssel zu seinem Schutz zu bekommen (der Schlüsselbund gab keinen, und die Schlüsseldatei war nicht nutzbar). Das zuvor gespeicherte Passwort bleibt erhalten.</translation>
    </message>
</context>
<context>
    <name>ServiceArguments</name>
    <message>
        <source>--%1 needs a value</source>
        <translation>--%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>The choice of service could not be written to %1</source>
        <translation>Die Wahl des Dienstes konnte nicht in %1 geschrieben werden</translation>
    </message>
</context>
<context>
    <name>ServiceCatalog</name>
    <message>
        <source>&quot;%1&quot; is not the name of a service</source>
        <translation>„%1“ ist nicht der Name eines Dienstes</translation>
    </message>
    <message>
        <source>There is no service &quot;%1&quot; (no %2)</source>
        <translation>Es gibt keinen Dienst „%1“ (kein %2)</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is too large for a service description</source>
        <translation>%1 ist zu groß für eine Dienstbeschreibung</translation>
    </message>
</context>
<context>
    <name>ServiceChoice</name>
    <message>
        <source>The service &quot;%1&quot; needs the webmail&apos;s address</source>
        <translation>Der Dienst „%1“ braucht die Adresse des Webmails</translation>
    </message>
    <message>
        <source>The webmail&apos;s address is not an http or https address: %1</source>
        <translation>Die Adresse des Webmails ist keine http- oder https-Adresse: %1</translation>
    </message>
</context>
<context>
    <name>ServiceDescription</name>
    <message>
        <source>%1: &quot;%2&quot; must be a text</source>
        <translation>%1: „%2“ muss ein Text sein</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a selector: %3</source>
        <translation>%1: „%2“ ist kein Selektor: %3</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a class or attribute name: %3</source>
        <translation>%1: „%2“ ist kein Klassen- oder Attributname: %3</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be a list of texts</source>
        <translation>%1: „%2“ muss eine Liste von Texten sein</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be an object</source>
        <translation>%1: „%2“ muss ein Objekt sein</translation>
    </message>
    <message>
        <source>%1 is not JSON: %2 at character %3</source>
        <translation>%1 ist kein JSON: %2 bei Zeichen %3</translation>
    </message>
    <message>
        <source>%1 holds no description (an object is expected)</source>
        <translation>%1 enthält keine Beschreibung (ein Objekt wird erwartet)</translation>
    </message>
    <message>
        <source>%1: &quot;format&quot; must be %2</source>
        <translation>%1: „format“ muss %2 sein</translation>
    </message>
    <message>
        <source>%1: &quot;hint&quot; must be a text, or texts by language</source>
        <translation>%1: „hint“ muss ein Text oder Texte nach Sprache sein</translation>
    </message>
    <message>
        <source>%1: &quot;address&quot; is not an http or https address: %2</source>
        <translation>%1: „address“ ist keine http- oder https-Adresse: %2</translation>
    </message>
</context>
<context>
    <name>ServiceDialog</name>
    <message>
        <source>Webmail Service</source>
        <translation>Webmail-Dienst</translation>
    </message>
    <message>
        <source>LarkspurMailChecker&apos;s own service</source>
        <translation>Der eigene Dienst von LarkspurMailChecker</translation>
    </message>
    <message>
        <source>&amp;Service:</source>
        <translation>&amp;Dienst:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>The checker watches the service chosen here from its next start.</source>
        <translation>Der Checker überwacht den hier gewählten Dienst ab seinem nächsten Start.</translation>
    </message>
    <message>
        <source>The choice could not be written to %1</source>
        <translation>Die Wahl konnte nicht in %1 geschrieben werden</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 ist keine Datei</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2)</source>
        <translation>%1 kann nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>the settings were last saved to %1</source>
        <translation>die Einstellungen wurden zuletzt in %1 gespeichert</translation>
    </message>
    <message>
        <source>no folder to keep the new settings in while %1 is rewritten</source>
        <translation>kein Ordner, der die neuen Einstellungen aufnimmt, während %1 neu geschrieben wird</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Settings are kept in %1: %2</source>
        <translation>Die Einstellungen werden in %1 gespeichert: %2</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1 (%2).</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden (%2).</translation>
    </message>
    <message>
        <source>They were saved to %1 instead.</source>
        <translation>Sie wurden stattdessen in %1 gespeichert.</translation>
    </message>
    <message>
        <source>Nor could they be saved to %1 (%2).</source>
        <translation>Auch in %1 konnten sie nicht gespeichert werden (%2).</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>There is no private folder for the lock file.</source>
        <translation>Es gibt keinen privaten Ordner für die Sperrdatei.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created or written.</source>
        <translation>Die Sperrdatei %1 kann nicht angelegt oder geschrieben werden.</translation>
    </message>
    <message>
        <source>The lock %1 belongs to no running copy and cannot be removed.</source>
        <translation>Die Sperre %1 gehört zu keiner laufenden Instanz und kann nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>New mails are shown as desktop notifications here</source>
        <translation>Neue E-Mails werden hier als Desktop-Benachrichtigungen angezeigt</translation>
    </message>
</context>
<context>
    <name>WatchStatus</name>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Prüfung läuft …</translation>
    </message>
    <message>
        <source>Last check at %1: no new mail</source>
        <translation>Letzte Prüfung um %1: keine neuen E-Mails</translation>
    </message>
    <message>
        <source>Last check at %1: 1 new mail</source>
        <translation>Letzte Prüfung um %1: 1 neue E-Mail</translation>
    </message>
    <message numerus="yes">
        <source>Last check at %1: %n new mails</source>
        <translation>
            <numerusform>Letzte Prüfung um %1: %n neue E-Mail</numerusform>
            <numerusform>Letzte Prüfung um %1: %n neue E-Mails</numerusform>
        </translation>
    </message>
    <message>
        <source>Service unreachable since %1 (%2), retrying</source>
        <translation>Dienst seit %1 nicht erreichbar (%2), neuer Versuch folgt</translation>
    </message>
    <message>
        <source>Login failed at %1</source>
        <translation>Anmeldung um %1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>Waiting for the keyring to unlock the saved password</source>
        <translation>Warten, bis der Schlüsselbund das gespeicherte Passwort freigibt</translation>
    </message>
    <message>
        <source>Saved password locked, no login sent: type the password or unlock the keyring</source>
        <translation>Gespeichertes Passwort gesperrt, keine Anmeldung gesendet: Passwort eingeben oder Schlüsselbund entsperren</translation>
    </message>
    <message>
        <source>1 mail marked as read</source>
        <translation>1 E-Mail als gelesen markiert</translation>
    </message>
    <message numerus="yes">
        <source>%n mails marked as read</source>
        <translation>
            <numerusform>%n E-Mail als gelesen markiert</numerusform>
            <numerusform>%n E-Mails als gelesen markiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, the service still shows %n of them as new</source>
        <translation>
            <numerusform>, der Dienst zeigt %n davon noch als neu</numerusform>
            <numerusform>, der Dienst zeigt %n davon noch als neu</numerusform>
        </translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>certificate not trusted</source>
        <translation>Zertifikat nicht vertrauenswürdig</translation>
    </message>
    <message>
        <source>name not found</source>
        <translation>Name nicht gefunden</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>server error %1</source>
        <translation>Serverfehler %1</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>page cut short</source>
        <translation>Seite unvollständig</translation>
    </message>
    <message>
        <source>page stopped answering</source>
        <translation>Seite antwortet nicht mehr</translation>
    </message>
    <message>
        <source>1 mail could not be marked as read</source>
        <translation>1 E-Mail konnte nicht als gelesen markiert werden</translation>
    </message>
    <message numerus="yes">
        <source>%n mails could not be marked as read</source>
        <translation>
            <numerusform>%n E-Mail konnte nicht als gelesen markiert werden</numerusform>
            <numerusform>%n E-Mails konnten nicht als gelesen markiert werden</numerusform>
        </translation>
    </message>
    <message>
        <source>Marking as read: %1 of %2</source>
        <translation>Als gelesen markieren: %1 von %2</translation>
    </message>
    <message>
        <source>At %1 the service refused the login after too many failed attempts: try again later</source>
        <translation>Um %1 hat der Dienst die Anmeldung nach zu vielen fehlgeschlagenen Versuchen abgewiesen: später erneut versuchen</translation>
    </message>
    <message>
        <source>the service sent the page to another site</source>
        <translation>der Dienst schickte die Seite zu einer anderen Website</translation>
    </message>
</context>
</TS>
