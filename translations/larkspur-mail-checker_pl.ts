<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About LarkspurMailChecker</source>
        <translation>O programie LarkspurMailChecker</translation>
    </message>
    <message>
        <source>LarkspurMailChecker Version 1.0</source>
        <translation>LarkspurMailChecker wersja 1.0</translation>
    </message>
    <message>
        <source>Tells you when new webmail has arrived.</source>
        <translation>Powiadamia o nowej poczcie.</translation>
    </message>
    <message>
        <source>Support / Comments:</source>
        <translation>Pomoc / uwagi:</translation>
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
        <translation>%1 nie może upewnić się, że działa tylko jedna jego kopia.

%2

Zwolnij tam miejsce lub usuń to, co przeszkadza, a następnie uruchom program ponownie.</translation>
    </message>
</context>
<context>
    <name>CCheckerDlg</name>
    <message>
        <source>Larkspur ID:</source>
        <translation>ID Larkspur:</translation>
    </message>
    <message>
        <source>(@larkspur.example or @lark.example)</source>
        <translation>(@larkspur.example lub @lark.example)</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Hasło:</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Odstęp:</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Minimize to System Tray</source>
        <translation>Minimalizuj do zasobnika systemowego</translation>
    </message>
    <message>
        <source>Start With Windows</source>
        <translation>Uruchamiaj po zalogowaniu</translation>
    </message>
    <message>
        <source>Save Password</source>
        <translation>Zapisz hasło</translation>
    </message>
    <message>
        <source>Automatically log in when started</source>
        <translation>Loguj automatycznie po uruchomieniu</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zatrzymaj</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>Wesprzyj</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Uruchom</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Zatrzymano</translation>
    </message>
    <message>
        <source>Mail check animation</source>
        <translation>Animacja sprawdzania poczty</translation>
    </message>
    <message>
        <source>Not checking</source>
        <translation>Nie sprawdza</translation>
    </message>
    <message>
        <source>Checking for new mail</source>
        <translation>Sprawdza, czy jest nowa poczta</translation>
    </message>
    <message>
        <source>Login Failed</source>
        <translation>Logowanie nie powiodło się</translation>
    </message>
    <message>
        <source>Opening saved password…</source>
        <translation>Odblokowywanie zapisanego hasła…</translation>
    </message>
    <message>
        <source>Saved password locked</source>
        <translation>Zapisane hasło zablokowane</translation>
    </message>
    <message>
        <source>The saved password is locked: unlock the keyring, or type the password</source>
        <translation>Zapisane hasło jest zablokowane: odblokuj bazę kluczy lub wpisz hasło</translation>
    </message>
    <message>
        <source>Login refused: too many failed attempts. Try again later.</source>
        <translation>Logowanie odrzucone: zbyt wiele nieudanych prób. Spróbuj ponownie później.</translation>
    </message>
    <message>
        <source>Waiting for the next check</source>
        <translation>Czeka na następne sprawdzenie</translation>
    </message>
</context>
<context>
    <name>CMailDlg</name>
    <message>
        <source>Mail — Larkspur Mail Checker</source>
        <translation>Poczta — Larkspur Mail Checker</translation>
    </message>
</context>
<context>
    <name>CNewMailsDlg</name>
    <message>
        <source>New Larkspur Mails</source>
        <translation>Nowe wiadomości Larkspur</translation>
    </message>
    <message>
        <source>Mark as &amp;read</source>
        <translation>Oznacz jako &amp;przeczytaną</translation>
    </message>
</context>
<context>
    <name>CheckerMenus</name>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Uruchom</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Zatrzymaj</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Otwórz</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>Za&amp;kończ</translation>
    </message>
    <message>
        <source>Desktop notifications</source>
        <translation>Powiadomienia pulpitu</translation>
    </message>
    <message>
        <source>Tell me about each mail once</source>
        <translation>Powiadamiaj o każdej wiadomości tylko raz</translation>
    </message>
    <message>
        <source>&amp;Mark all read</source>
        <translation>Oznacz wszystkie jako prze&amp;czytane</translation>
    </message>
    <message>
        <source>&amp;Pause notifications</source>
        <translation>&amp;Wstrzymaj powiadomienia</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 minut</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 godzina</translation>
    </message>
    <message>
        <source>2 hours</source>
        <translation>2 godziny</translation>
    </message>
    <message>
        <source>Until tomorrow 08:00</source>
        <translation>Do jutra do 08:00</translation>
    </message>
    <message>
        <source>&amp;Resume notifications</source>
        <translation>Wz&amp;nów powiadomienia</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>M&amp;inimalizuj</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Za&amp;mknij</translation>
    </message>
    <message>
        <source>&amp;About LarkspurMailChecker...</source>
        <translation>&amp;O programie LarkspurMailChecker…</translation>
    </message>
    <message>
        <source>Chec&amp;k Now</source>
        <translation>&amp;Sprawdź teraz</translation>
    </message>
    <message>
        <source>Sho&amp;w new mails</source>
        <translation>&amp;Pokaż nowe wiadomości</translation>
    </message>
    <message>
        <source>Webmail ser&amp;vice...</source>
        <translation>Usłu&amp;ga poczty WWW…</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 is not running</source>
        <translation>%1 nie jest uruchomiony</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <comment>the status, then the pause</comment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1 is running but does not answer</source>
        <translation>%1 działa, ale nie odpowiada</translation>
    </message>
    <message>
        <source>Watches a Larkspur webmail account and tells of new mail. With an option, speaks to the running copy and ends.</source>
        <translation>Obserwuje konto poczty Larkspur i powiadamia o nowych wiadomościach. Z opcją komunikuje się z działającą kopią i kończy działanie.</translation>
    </message>
    <message>
        <source>Print the running copy&apos;s status line; exit status 1 when none runs.</source>
        <translation>Wypisz wiersz stanu działającej kopii; kod wyjścia 1, gdy żadna nie działa.</translation>
    </message>
    <message>
        <source>With --status or --watch: one JSON object (text, tooltip, class, count) for status bars.</source>
        <translation>Z --status lub --watch: jeden obiekt JSON (text, tooltip, class, count) dla pasków stanu.</translation>
    </message>
    <message>
        <source>Print the status, then a line at each change.</source>
        <translation>Wypisz stan, a potem wiersz przy każdej zmianie.</translation>
    </message>
    <message>
        <source>Check for mail now.</source>
        <translation>Sprawdź pocztę teraz.</translation>
    </message>
    <message>
        <source>Mark the new mails of the last check read on the service.</source>
        <translation>Oznacz w usłudze jako przeczytane nowe wiadomości z ostatniego sprawdzenia.</translation>
    </message>
    <message>
        <source>Show the main window.</source>
        <translation>Pokaż okno główne.</translation>
    </message>
    <message>
        <source>Hold the popup and notifications for MINUTES.</source>
        <translation>Wstrzymaj okno wyskakujące i powiadomienia na MINUTY.</translation>
    </message>
    <message>
        <source>End a pause of the notifications.</source>
        <translation>Zakończ wstrzymanie powiadomień.</translation>
    </message>
    <message>
        <source>End the running copy at once; its settings are saved.</source>
        <translation>Natychmiast zakończ działającą kopię; jej ustawienia zostaną zapisane.</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>brak magistrali sesji</translation>
    </message>
    <message>
        <source>--pause takes 1 to %1 minutes</source>
        <translation>--pause przyjmuje od 1 do %1 minut</translation>
    </message>
    <message>
        <source>MINUTES</source>
        <translation>MINUTY</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Mark all read</source>
        <translation>Oznacz wszystkie jako przeczytane</translation>
    </message>
</context>
<context>
    <name>LinkOpenError</name>
    <message>
        <source>The operating system is out
of memory or resources.</source>
        <translation>Systemowi operacyjnemu brakuje
pamięci lub zasobów.</translation>
    </message>
    <message>
        <source>The specified file was not found.</source>
        <translation>Nie znaleziono podanego pliku.</translation>
    </message>
    <message>
        <source>The specified path was not found.</source>
        <translation>Nie znaleziono podanej ścieżki.</translation>
    </message>
    <message>
        <source>The operating system denied
access to the specified file.</source>
        <translation>System operacyjny odmówił
dostępu do podanego pliku.</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation.</source>
        <translation>Za mało pamięci, aby ukończyć operację.</translation>
    </message>
    <message>
        <source>The .EXE file is invalid
(non-Win32 .EXE or error in .EXE image).</source>
        <translation>Plik .EXE jest nieprawidłowy
(plik .EXE spoza Win32 lub błąd w obrazie .EXE).</translation>
    </message>
    <message>
        <source>A sharing violation occurred. </source>
        <translation>Wystąpiło naruszenie zasad udostępniania. </translation>
    </message>
    <message>
        <source>The filename association is
incomplete or invalid.</source>
        <translation>Skojarzenie nazwy pliku jest
niepełne lub nieprawidłowe.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because the request timed out.</source>
        <translation>Nie można ukończyć transakcji DDE,
ponieważ upłynął limit czasu żądania.</translation>
    </message>
    <message>
        <source>The DDE transaction failed.</source>
        <translation>Transakcja DDE nie powiodła się.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because other DDE transactions
were being processed.</source>
        <translation>Nie można ukończyć transakcji DDE,
ponieważ były przetwarzane
inne transakcje DDE.</translation>
    </message>
    <message>
        <source>There is no application associated
with the given filename extension.</source>
        <translation>Z podanym rozszerzeniem pliku
nie jest skojarzona żadna aplikacja.</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found.</source>
        <translation>Nie znaleziono podanej biblioteki DLL.</translation>
    </message>
    <message>
        <source>Unknown Error (%1) occurred.</source>
        <translation>Wystąpił nieznany błąd (%1).</translation>
    </message>
    <message>
        <source>Unable to open hyperlink:

</source>
        <translation>Nie można otworzyć odnośnika:

</translation>
    </message>
</context>
<context>
    <name>MailText</name>
    <message>
        <source>1 new mail</source>
        <translation>1 nowa wiadomość</translation>
    </message>
    <message numerus="yes">
        <source>%n new mails</source>
        <translation>
            <numerusform>%n nowa wiadomość</numerusform>
            <numerusform>%n nowe wiadomości</numerusform>
            <numerusform>%n nowych wiadomości</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>i jeszcze %n</numerusform>
            <numerusform>i jeszcze %n</numerusform>
            <numerusform>i jeszcze %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NewMailsPage</name>
    <message>
        <source>From:</source>
        <translation>Od:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Temat:</translation>
    </message>
</context>
<context>
    <name>PageMenu</name>
    <message>
        <source>Copy &amp;link address</source>
        <translation>Kopiuj &amp;adres odnośnika</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopiuj</translation>
    </message>
</context>
<context>
    <name>PopupCaption</name>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>PresentationPause</name>
    <message>
        <source>Notifications paused until %1</source>
        <translation>Powiadomienia wstrzymane do %1</translation>
    </message>
    <message>
        <source>notifications paused until %1</source>
        <comment>after the status line</comment>
        <translation>powiadomienia wstrzymane do %1</translation>
    </message>
</context>
<context>
    <name>SavedPassword</name>
    <message>
        <source>The new password could not be saved: no key to protect it could be had (the keyring gave none, and the key file could not be used). It was not saved in the clear.</source>
        <translation>Nie można zapisać nowego hasła: nie udało się uzyskać klucza do jego ochrony (baza kluczy nie podała żadnego, a pliku klucza nie dało się użyć). Hasła nie zapisano jawnym tekstem.</translation>
    </message>
    <message>
        <source>The new password could not be saved: no key to protect it could be had (the keyring gave none, and the key file could not be used). The password saved before is kept.</source>
        <translation>Nie można zapisać nowego hasła: nie udało się uzyskać klucza do jego ochrony (baza kluczy nie podała żadnego, a pliku klucza nie dało się użyć). Zachowano poprzednio zapisane hasło.</translation>
    </message>
</context>
<context>
    <name>ServiceArguments</name>
    <message>
        <source>--%1 needs a value</source>
        <translation>--%1 wymaga wartości</translation>
    </message>
    <message>
        <source>The choice of service could not be written to %1</source>
        <translation>Nie udało się zapisać wyboru usługi w %1</translation>
    </message>
</context>
<context>
    <name>ServiceCatalog</name>
    <message>
        <source>&quot;%1&quot; is not the name of a service</source>
        <translation>„%1” nie jest nazwą usługi</translation>
    </message>
    <message>
        <source>There is no service &quot;%1&quot; (no %2)</source>
        <translation>Nie ma usługi „%1” (brak %2)</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>Nie można odczytać %1: %2</translation>
    </message>
    <message>
        <source>%1 is too large for a service description</source>
        <translation>%1 jest za duży jak na opis usługi</translation>
    </message>
</context>
<context>
    <name>ServiceChoice</name>
    <message>
        <source>The service &quot;%1&quot; needs the webmail&apos;s address</source>
        <translation>Usługa „%1” wymaga adresu poczty WWW</translation>
    </message>
    <message>
        <source>The webmail&apos;s address is not an http or https address: %1</source>
        <translation>Adres poczty WWW nie jest adresem http ani https: %1</translation>
    </message>
</context>
<context>
    <name>ServiceDescription</name>
    <message>
        <source>%1: &quot;%2&quot; must be a text</source>
        <translation>%1: „%2” musi być tekstem</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a selector: %3</source>
        <translation>%1: „%2” nie jest selektorem: %3</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a class or attribute name: %3</source>
        <translation>%1: „%2” nie jest nazwą klasy ani atrybutu: %3</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be a list of texts</source>
        <translation>%1: „%2” musi być listą tekstów</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be an object</source>
        <translation>%1: „%2” musi być obiektem</translation>
    </message>
    <message>
        <source>%1 is not JSON: %2 at character %3</source>
        <translation>%1 nie jest w formacie JSON: %2 przy znaku %3</translation>
    </message>
    <message>
        <source>%1 holds no description (an object is expected)</source>
        <translation>%1 nie zawiera opisu (oczekiwany jest obiekt)</translation>
    </message>
    <message>
        <source>%1: &quot;format&quot; must be %2</source>
        <translation>%1: „format” musi mieć wartość %2</translation>
    </message>
    <message>
        <source>%1: &quot;hint&quot; must be a text, or texts by language</source>
        <translation>%1: „hint” musi być tekstem lub tekstami według języka</translation>
    </message>
    <message>
        <source>%1: &quot;address&quot; is not an http or https address: %2</source>
        <translation>%1: „address” nie jest adresem http ani https: %2</translation>
    </message>
</context>
<context>
    <name>ServiceDialog</name>
    <message>
        <source>Webmail Service</source>
        <translation>Usługa poczty WWW</translation>
    </message>
    <message>
        <source>LarkspurMailChecker&apos;s own service</source>
        <translation>Własna usługa LarkspurMailChecker</translation>
    </message>
    <message>
        <source>&amp;Service:</source>
        <translation>&amp;Usługa:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adres:</translation>
    </message>
    <message>
        <source>The checker watches the service chosen here from its next start.</source>
        <translation>Program będzie sprawdzał wybraną tu usługę od następnego uruchomienia.</translation>
    </message>
    <message>
        <source>The choice could not be written to %1</source>
        <translation>Nie udało się zapisać wyboru w %1</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 nie jest plikiem</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2)</source>
        <translation>nie można zapisać %1 (%2)</translation>
    </message>
    <message>
        <source>the settings were last saved to %1</source>
        <translation>ustawienia zapisano ostatnio w %1</translation>
    </message>
    <message>
        <source>no folder to keep the new settings in while %1 is rewritten</source>
        <translation>brak katalogu na nowe ustawienia na czas ponownego zapisu %1</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Settings are kept in %1: %2</source>
        <translation>Ustawienia są przechowywane w %1: %2</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1 (%2).</source>
        <translation>Nie można zapisać ustawień w %1 (%2).</translation>
    </message>
    <message>
        <source>They were saved to %1 instead.</source>
        <translation>Zamiast tego zapisano je w %1.</translation>
    </message>
    <message>
        <source>Nor could they be saved to %1 (%2).</source>
        <translation>Nie można ich też zapisać w %1 (%2).</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>There is no private folder for the lock file.</source>
        <translation>Brak prywatnego katalogu na plik blokady.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created or written.</source>
        <translation>Nie można utworzyć ani zapisać pliku blokady %1.</translation>
    </message>
    <message>
        <source>The lock %1 belongs to no running copy and cannot be removed.</source>
        <translation>Blokada %1 nie należy do żadnej działającej kopii i nie można jej usunąć.</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>New mails are shown as desktop notifications here</source>
        <translation>Nowe wiadomości są tu pokazywane jako powiadomienia pulpitu</translation>
    </message>
</context>
<context>
    <name>WatchStatus</name>
    <message>
        <source>Stopped</source>
        <translation>Zatrzymano</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Sprawdzanie…</translation>
    </message>
    <message>
        <source>Last check at %1: no new mail</source>
        <translation>Ostatnie sprawdzenie o %1: brak nowej poczty</translation>
    </message>
    <message>
        <source>Last check at %1: 1 new mail</source>
        <translation>Ostatnie sprawdzenie o %1: 1 nowa wiadomość</translation>
    </message>
    <message numerus="yes">
        <source>Last check at %1: %n new mails</source>
        <translation>
            <numerusform>Ostatnie sprawdzenie o %1: %n nowa wiadomość</numerusform>
            <numerusform>Ostatnie sprawdzenie o %1: %n nowe wiadomości</numerusform>
            <numerusform>Ostatnie sprawdzenie o %1: %n nowych wiadomości</numerusform>
        </translation>
    </message>
    <message>
        <source>Service unreachable since %1 (%2), retrying</source>
        <translation>Usługa nieosiągalna od %1 (%2), ponawianie prób</translation>
    </message>
    <message>
        <source>Login failed at %1</source>
        <translation>Logowanie nie powiodło się o %1</translation>
    </message>
    <message>
        <source>Waiting for the keyring to unlock the saved password</source>
        <translation>Oczekiwanie na odblokowanie zapisanego hasła przez bazę kluczy</translation>
    </message>
    <message>
        <source>Saved password locked, no login sent: type the password or unlock the keyring</source>
        <translation>Zapisane hasło zablokowane, nie wysłano logowania: wpisz hasło lub odblokuj bazę kluczy</translation>
    </message>
    <message>
        <source>1 mail marked as read</source>
        <translation>1 wiadomość oznaczona jako przeczytana</translation>
    </message>
    <message numerus="yes">
        <source>%n mails marked as read</source>
        <translation>
            <numerusform>%n wiadomość oznaczona jako przeczytana</numerusform>
            <numerusform>%n wiadomości oznaczone jako przeczytane</numerusform>
            <numerusform>%n wiadomości oznaczonych jako przeczytane</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, the service still shows %n of them as new</source>
        <translation>
            <numerusform>, usługa nadal pokazuje %n z nich jako nową</numerusform>
            <numerusform>, usługa nadal pokazuje %n z nich jako nowe</numerusform>
            <numerusform>, usługa nadal pokazuje %n z nich jako nowe</numerusform>
        </translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>brak odpowiedzi</translation>
    </message>
    <message>
        <source>certificate not trusted</source>
        <translation>niezaufany certyfikat</translation>
    </message>
    <message>
        <source>name not found</source>
        <translation>nie znaleziono nazwy</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>połączenie odrzucone</translation>
    </message>
    <message>
        <source>server error %1</source>
        <translation>błąd serwera %1</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>przekroczono limit czasu</translation>
    </message>
    <message>
        <source>page cut short</source>
        <translation>niepełna strona</translation>
    </message>
    <message>
        <source>page stopped answering</source>
        <translation>strona przestała odpowiadać</translation>
    </message>
    <message>
        <source>1 mail could not be marked as read</source>
        <translation>1 wiadomości nie udało się oznaczyć jako przeczytanej</translation>
    </message>
    <message numerus="yes">
        <source>%n mails could not be marked as read</source>
        <translation>
            <numerusform>%n wiadomości nie udało się oznaczyć jako przeczytanej</numerusform>
            <numerusform>%n wiadomości nie udało się oznaczyć jako przeczytanych</numerusform>
            <numerusform>%n wiadomości nie udało się oznaczyć jako przeczytanych</numerusform>
        </translation>
    </message>
    <message>
        <source>Marking as read: %1 of %2</source>
        <translation>Oznaczanie jako przeczytane: %1 z %2</translation>
    </message>
    <message>
        <source>At %1 the service refused the login after too many failed attempts: try again later</source>
        <translation>O %1 usługa odrzuciła logowanie po zbyt wielu nieudanych próbach: spróbuj ponownie później</translation>
    </message>
    <message>
        <source>the service sent the page to another site</source>
        <translation>usługa przekierowała stronę do innej witryny</translation>
    </message>
</context>
</TS>
