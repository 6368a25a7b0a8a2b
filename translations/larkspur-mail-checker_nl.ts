<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About LarkspurMailChecker</source>
        <translation>Over LarkspurMailChecker</translation>
    </message>
    <message>
        <source>LarkspurMailChecker Version 1.0</source>
        <translation>LarkspurMailChecker versie 1.0</translation>
    </message>
    <message>
        <source>Tells you when new webmail has arrived.</source>
        <translation>Meldt wanneer er nieuwe webmail is.</translation>
    </message>
    <message>
        <source>Support / Comments:</source>
        <translation>Hulp / opmerkingen:</translation>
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
        <translation>%1 kan niet garanderen dat het maar één keer draait.

%2

Maak daar ruimte vrij of verwijder wat in de weg staat en start het opnieuw.</translation>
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
        <translation>(@larkspur.example of @lark.example)</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Wachtwoord:</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Interval:</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>minuten</translation>
    </message>
    <message>
        <source>Minimize to System Tray</source>
        <translation>Minimaliseren naar systeemvak</translation>
    </message>
    <message>
        <source>Start With Windows</source>
        <translation>Starten bij aanmelden</translation>
    </message>
    <message>
        <source>Save Password</source>
        <translation>Wachtwoord opslaan</translation>
    </message>
    <message>
        <source>Automatically log in when started</source>
        <translation>Automatisch aanmelden bij het starten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>Doneren</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestopt</translation>
    </message>
    <message>
        <source>Mail check animation</source>
        <translation>Animatie van de e-mailcontrole</translation>
    </message>
    <message>
        <source>Not checking</source>
        <translation>Controleert niet</translation>
    </message>
    <message>
        <source>Checking for new mail</source>
        <translation>Zoekt naar nieuwe e-mail</translation>
    </message>
    <message>
        <source>Login Failed</source>
        <translation>Aanmelden mislukt</translation>
    </message>
    <message>
        <source>Opening saved password…</source>
        <translation>Opgeslagen wachtwoord ontgrendelen…</translation>
    </message>
    <message>
        <source>Saved password locked</source>
        <translation>Opgeslagen wachtwoord vergrendeld</translation>
    </message>
    <message>
        <source>The saved password is locked: unlock the keyring, or type the password</source>
        <translation>Het opgeslagen wachtwoord is vergrendeld: ontgrendel de sleutelbos of typ het wachtwoord</translation>
    </message>
    <message>
        <source>Login refused: too many failed attempts. Try again later.</source>
        <translation>Aanmelding geweigerd: te veel mislukte pogingen. Probeer het later opnieuw.</translation>
    </message>
    <message>
        <source>Waiting for the next check</source>
        <translation>Wacht op de volgende controle</translation>
    </message>
</context>
<context>
    <name>CMailDlg</name>
    <message>
        <source>Mail — Larkspur Mail Checker</source>
        <translation>E-mail — Larkspur Mail Checker</translation>
    </message>
</context>
<context>
    <name>CNewMailsDlg</name>
    <message>
        <source>New Larkspur Mails</source>
        <translation>Nieuwe Larkspur-e-mails</translation>
    </message>
    <message>
        <source>Mark as &amp;read</source>
        <translation>Als &amp;gelezen markeren</translation>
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
        <translation>S&amp;toppen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Openen</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>A&amp;fsluiten</translation>
    </message>
    <message>
        <source>Desktop notifications</source>
        <translation>Bureaubladmeldingen</translation>
    </message>
    <message>
        <source>Tell me about each mail once</source>
        <translation>Elke e-mail maar één keer melden</translation>
    </message>
    <message>
        <source>&amp;Mark all read</source>
        <translation>Alles als gelezen &amp;markeren</translation>
    </message>
    <message>
        <source>&amp;Pause notifications</source>
        <translation>Meldingen &amp;pauzeren</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 minuten</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 uur</translation>
    </message>
    <message>
        <source>2 hours</source>
        <translation>2 uur</translation>
    </message>
    <message>
        <source>Until tomorrow 08:00</source>
        <translation>Tot morgen 08:00</translation>
    </message>
    <message>
        <source>&amp;Resume notifications</source>
        <translation>Meldingen &amp;hervatten</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimaliseren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Sl&amp;uiten</translation>
    </message>
    <message>
        <source>&amp;About LarkspurMailChecker...</source>
        <translation>&amp;Over LarkspurMailChecker…</translation>
    </message>
    <message>
        <source>Chec&amp;k Now</source>
        <translation>Nu &amp;controleren</translation>
    </message>
    <message>
        <source>Sho&amp;w new mails</source>
        <translation>Nieuwe e-mails &amp;bekijken</translation>
    </message>
    <message>
        <source>Webmail ser&amp;vice...</source>
        <translation>&amp;Webmaildienst…</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 is not running</source>
        <translation>%1 draait niet</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <comment>the status, then the pause</comment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1 is running but does not answer</source>
        <translation>%1 draait, maar reageert niet</translation>
    </message>
    <message>
        <source>Watches a Larkspur webmail account and tells of new mail. With an option, speaks to the running copy and ends.</source>
        <translation>Houdt een Larkspur-webmailaccount in de gaten en meldt nieuwe e-mail. Met een optie spreekt het de draaiende kopie aan en stopt dan.</translation>
    </message>
    <message>
        <source>Print the running copy&apos;s status line; exit status 1 when none runs.</source>
        <translation>De statusregel van de draaiende kopie tonen; afsluitcode 1 als er geen draait.</translation>
    </message>
    <message>
        <source>With --status or --watch: one JSON object (text, tooltip, class, count) for status bars.</source>
        <translation>Met --status of --watch: één JSON-object (text, tooltip, class, count) voor statusbalken.</translation>
    </message>
    <message>
        <source>Print the status, then a line at each change.</source>
        <translation>De status tonen en daarna een regel bij elke wijziging.</translation>
    </message>
    <message>
        <source>Check for mail now.</source>
        <translation>Nu op e-mail controleren.</translation>
    </message>
    <message>
        <source>Mark the new mails of the last check read on the service.</source>
        <translation>De nieuwe e-mails van de laatste controle bij de dienst als gelezen markeren.</translation>
    </message>
    <message>
        <source>Show the main window.</source>
        <translation>Het hoofdvenster tonen.</translation>
    </message>
    <message>
        <source>Hold the popup and notifications for MINUTES.</source>
        <translation>Het pop-upvenster en de meldingen MINUTEN lang pauzeren.</translation>
    </message>
    <message>
        <source>End a pause of the notifications.</source>
        <translation>Een pauze van de meldingen beëindigen.</translation>
    </message>
    <message>
        <source>End the running copy at once; its settings are saved.</source>
        <translation>De draaiende kopie meteen beëindigen; de instellingen worden opgeslagen.</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>geen sessiebus</translation>
    </message>
    <message>
        <source>--pause takes 1 to %1 minutes</source>
        <translation>--pause accepteert 1 tot en met %1 minuten</translation>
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
        <translation>Openen</translation>
    </message>
    <message>
        <source>Mark all read</source>
        <translation>Alles als gelezen markeren</translation>
    </message>
</context>
<context>
    <name>LinkOpenError</name>
    <message>
        <source>The operating system is out
of memory or resources.</source>
        <translation>Het besturingssysteem heeft onvoldoende
geheugen of bronnen.</translation>
    </message>
    <message>
        <source>The specified file was not found.</source>
        <translation>Het opgegeven bestand is niet gevonden.</translation>
    </message>
    <message>
        <source>The specified path was not found.</source>
        <translation>Het opgegeven pad is niet gevonden.</translation>
    </message>
    <message>
        <source>The operating system denied
access to the specified file.</source>
        <translation>Het besturingssysteem heeft de toegang
tot het opgegeven bestand geweigerd.</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation.</source>
        <translation>Er was onvoldoende geheugen om de bewerking te voltooien.</translation>
    </message>
    <message>
        <source>The .EXE file is invalid
(non-Win32 .EXE or error in .EXE image).</source>
        <translation>Het .EXE-bestand is ongeldig
(geen Win32-.EXE of fout in .EXE-image).</translation>
    </message>
    <message>
        <source>A sharing violation occurred. </source>
        <translation>Er is een schending van gedeelde toegang opgetreden. </translation>
    </message>
    <message>
        <source>The filename association is
incomplete or invalid.</source>
        <translation>De bestandskoppeling is
onvolledig of ongeldig.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because the request timed out.</source>
        <translation>De DDE-transactie kon niet
worden voltooid omdat de aanvraag verliep.</translation>
    </message>
    <message>
        <source>The DDE transaction failed.</source>
        <translation>De DDE-transactie is mislukt.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because other DDE transactions
were being processed.</source>
        <translation>De DDE-transactie kon niet
worden voltooid omdat andere DDE-transacties
werden verwerkt.</translation>
    </message>
    <message>
        <source>There is no application associated
with the given filename extension.</source>
        <translation>Er is geen toepassing gekoppeld
aan de opgegeven bestandsextensie.</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found.</source>
        <translation>De opgegeven DLL (dynamic-link library) is niet gevonden.</translation>
    </message>
    <message>
        <source>Unknown Error (%1) occurred.</source>
        <translation>Er is een onbekende fout (%1) opgetreden.</translation>
    </message>
    <message>
        <source>Unable to open hyperlink:

</source>
        <translation>Kan de koppeling niet openen:

</translation>
    </message>
</context>
<context>
    <name>MailText</name>
    <message>
        <source>1 new mail</source>
        <translation>1 nieuwe e-mail</translation>
    </message>
    <message numerus="yes">
        <source>%n new mails</source>
        <translation>
            <numerusform>%n nieuwe e-mail</numerusform>
            <numerusform>%n nieuwe e-mails</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>en nog %n</numerusform>
            <numerusform>en nog %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NewMailsPage</name>
    <message>
        <source>From:</source>
        <translation>Van:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Onderwerp:</translation>
    </message>
</context>
<context>
    <name>PageMenu</name>
    <message>
        <source>Copy &amp;link address</source>
        <translation>&amp;Linkadres kopiëren</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopiëren</translation>
    </message>
</context>
<context>
    <name>PopupCaption</name>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>PresentationPause</name>
    <message>
        <source>Notifications paused until %1</source>
        <translation>Meldingen gepauzeerd tot %1</translation>
    </message>
    <message>
        <source>notifications paused until %1</source>
        <comment>after the status line</comment>
        <translation>meldingen gepauzeerd tot %1</translation>
    </message>
</context>
<context>
    <name>SavedPassword</name>
    <message>
        <source>The new password could not be saved: no key to protect it could be had (the keyring gave none, and the key file could not be used). It was not saved in the clear.</source>
        <translation>Het nieuwe wachtwoord kon niet worden opgeslagen: er was geen sleutel om het te beschermen (de sleutelbos gaf er geen en het sleutelbestand was niet bruikbaar). Het is niet onversleuteld opgeslagen.</translation>
    </message>
    <message>
        <source>The new password could not be saved: no key to protect it could be had (the keyring gave none, and the key file could not be used). The password saved before is kept.</source>
        <translation>Het nieuwe wachtwoord kon niet worden opgeslagen: er was geen sleutel om het te beschermen (de sleutelbos gaf er geen en het sleutelbestand was niet bruikbaar). Het eerder opgeslagen wachtwoord blijft behouden.</translation>
    </message>
</context>
<context>
    <name>ServiceArguments</name>
    <message>
        <source>--%1 needs a value</source>
        <translation>--%1 heeft een waarde nodig</translation>
    </message>
    <message>
        <source>The choice of service could not be written to %1</source>
        <translation>De keuze van de dienst kon niet naar %1 worden geschreven</translation>
    </message>
</context>
<context>
    <name>ServiceCatalog</name>
    <message>
        <source>&quot;%1&quot; is not the name of a service</source>
        <translation>‘%1’ is niet de naam van een dienst</translation>
    </message>
    <message>
        <source>There is no service &quot;%1&quot; (no %2)</source>
        <translation>Er is geen dienst ‘%1’ (geen %2)</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kan niet worden gelezen: %2</translation>
    </message>
    <message>
        <source>%1 is too large for a service description</source>
        <translation>%1 is te groot voor een dienstbeschrijving</translation>
    </message>
</context>
<context>
    <name>ServiceChoice</name>
    <message>
        <source>The service &quot;%1&quot; needs the webmail&apos;s address</source>
        <translation>De dienst ‘%1’ heeft het adres van de webmail nodig</translation>
    </message>
    <message>
        <source>The webmail&apos;s address is not an http or https address: %1</source>
        <translation>Het adres van de webmail is geen http- of https-adres: %1</translation>
    </message>
</context>
<context>
    <name>ServiceDescription</name>
    <message>
        <source>%1: &quot;%2&quot; must be a text</source>
        <translation>%1: ‘%2’ moet een tekst zijn</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a selector: %3</source>
        <translation>%1: ‘%2’ is geen selector: %3</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a class or attribute name: %3</source>
        <translation>%1: ‘%2’ is geen klasse- of attribuutnaam: %3</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be a list of texts</source>
        <translation>%1: ‘%2’ moet een lijst van teksten zijn</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be an object</source>
        <translation>%1: ‘%2’ moet een object zijn</translation>
    </message>
    <message>
        <source>%1 is not JSON: %2 at character %3</source>
        <translation>%1 is geen JSON: %2 bij teken %3</translation>
    </message>
    <message>
        <source>%1 holds no description (an object is expected)</source>
        <translation>%1 bevat geen beschrijving (een object wordt verwacht)</translation>
    </message>
    <message>
        <source>%1: &quot;format&quot; must be %2</source>
        <translation>%1: ‘format’ moet %2 zijn</translation>
    </message>
    <message>
        <source>%1: &quot;hint&quot; must be a text, or texts by language</source>
        <translation>%1: ‘hint’ moet een tekst zijn, of teksten per taal</translation>
    </message>
    <message>
        <source>%1: &quot;address&quot; is not an http or https address: %2</source>
        <translation>%1: ‘address’ is geen http- of https-adres: %2</translation>
    </message>
</context>
<context>
    <name>ServiceDialog</name>
    <message>
        <source>Webmail Service</source>
        <translation>Webmaildienst</translation>
    </message>
    <message>
        <source>LarkspurMailChecker&apos;s own service</source>
        <translation>De eigen dienst van LarkspurMailChecker</translation>
    </message>
    <message>
        <source>&amp;Service:</source>
        <translation>&amp;Dienst:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adres:</translation>
    </message>
    <message>
        <source>The checker watches the service chosen here from its next start.</source>
        <translation>De controleur bewaakt de hier gekozen dienst vanaf de volgende start.</translation>
    </message>
    <message>
        <source>The choice could not be written to %1</source>
        <translation>De keuze kon niet naar %1 worden geschreven</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 is geen bestand</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2)</source>
        <translation>%1 kan niet worden geschreven (%2)</translation>
    </message>
    <message>
        <source>the settings were last saved to %1</source>
        <translation>de instellingen zijn het laatst opgeslagen in %1</translation>
    </message>
    <message>
        <source>no folder to keep the new settings in while %1 is rewritten</source>
        <translation>geen map om de nieuwe instellingen in te bewaren terwijl %1 opnieuw wordt geschreven</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Settings are kept in %1: %2</source>
        <translation>De instellingen worden bewaard in %1: %2</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1 (%2).</source>
        <translation>De instellingen konden niet worden opgeslagen in %1 (%2).</translation>
    </message>
    <message>
        <source>They were saved to %1 instead.</source>
        <translation>Ze zijn in plaats daarvan opgeslagen in %1.</translation>
    </message>
    <message>
        <source>Nor could they be saved to %1 (%2).</source>
        <translation>Ook in %1 konden ze niet worden opgeslagen (%2).</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>There is no private folder for the lock file.</source>
        <translation>Er is geen privémap voor het vergrendelbestand.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created or written.</source>
        <translation>Het vergrendelbestand %1 kan niet worden aangemaakt of geschreven.</translation>
    </message>
    <message>
        <source>The lock %1 belongs to no running copy and cannot be removed.</source>
        <translation>De vergrendeling %1 hoort bij geen draaiende kopie en kan niet worden verwijderd.</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>New mails are shown as desktop notifications here</source>
        <translation>Nieuwe e-mails worden hier als bureaubladmeldingen getoond</translation>
    </message>
</context>
<context>
    <name>WatchStatus</name>
    <message>
        <source>Stopped</source>
        <translation>Gestopt</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Bezig met controleren…</translation>
    </message>
    <message>
        <source>Last check at %1: no new mail</source>
        <translation>Laatste controle om %1: geen nieuwe e-mail</translation>
    </message>
    <message>
        <source>Last check at %1: 1 new mail</source>
        <translation>Laatste controle om %1: 1 nieuwe e-mail</translation>
    </message>
    <message numerus="yes">
        <source>Last check at %1: %n new mails</source>
        <translation>
            <numerusform>Laatste controle om %1: %n nieuwe e-mail</numerusform>
            <numerusform>Laatste controle om %1: %n nieuwe e-mails</numerusform>
        </translation>
    </message>
    <message>
        <source>Service unreachable since %1 (%2), retrying</source>
        <translation>Dienst onbereikbaar sinds %1 (%2), wordt opnieuw geprobeerd</translation>
    </message>
    <message>
        <source>Login failed at %1</source>
        <translation>Aanmelden mislukt om %1</translation>
    </message>
    <message>
        <source>Waiting for the keyring to unlock the saved password</source>
        <translation>Wachten tot de sleutelbos het opgeslagen wachtwoord ontgrendelt</translation>
    </message>
    <message>
        <source>Saved password locked, no login sent: type the password or unlock the keyring</source>
        <translation>Opgeslagen wachtwoord vergrendeld, niet aangemeld: typ het wachtwoord of ontgrendel de sleutelbos</translation>
    </message>
    <message>
        <source>1 mail marked as read</source>
        <translation>1 e-mail als gelezen gemarkeerd</translation>
    </message>
    <message numerus="yes">
        <source>%n mails marked as read</source>
        <translation>
            <numerusform>%n e-mail als gelezen gemarkeerd</numerusform>
            <numerusform>%n e-mails als gelezen gemarkeerd</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, the service still shows %n of them as new</source>
        <translation>
            <numerusform>, de dienst toont er nog %n als nieuw</numerusform>
            <numerusform>, de dienst toont er nog %n als nieuw</numerusform>
        </translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>geen antwoord</translation>
    </message>
    <message>
        <source>certificate not trusted</source>
        <translation>certificaat niet vertrouwd</translation>
    </message>
    <message>
        <source>name not found</source>
        <translation>naam niet gevonden</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>verbinding geweigerd</translation>
    </message>
    <message>
        <source>server error %1</source>
        <translation>serverfout %1</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>time-out</translation>
    </message>
    <message>
        <source>page cut short</source>
        <translation>pagina onvolledig</translation>
    </message>
    <message>
        <source>page stopped answering</source>
        <translation>pagina reageert niet meer</translation>
    </message>
    <message>
        <source>1 mail could not be marked as read</source>
        <translation>1 e-mail kon niet als gelezen worden gemarkeerd</translation>
    </message>
    <message numerus="yes">
        <source>%n mails could not be marked as read</source>
        <translation>
            <numerusform>%n e-mail kon niet als gelezen worden gemarkeerd</numerusform>
            <numerusform>%n e-mails konden niet als gelezen worden gemarkeerd</numerusform>
        </translation>
    </message>
    <message>
        <source>Marking as read: %1 of %2</source>
        <translation>Als gelezen markeren: %1 van %2</translation>
    </message>
    <message>
        <source>At %1 the service refused the login after too many failed attempts: try again later</source>
        <translation>Om %1 weigerde de dienst de aanmelding na te veel mislukte pogingen: probeer het later opnieuw</translation>
    </message>
    <message>
        <source>the service sent the page to another site</source>
        <translation>de dienst stuurde de pagina naar een andere site</translation>
    </message>
</context>
</TS>
