<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About LarkspurMailChecker</source>
        <translation>Informazioni su LarkspurMailChecker</translation>
    </message>
    <message>
        <source>LarkspurMailChecker Version 1.0</source>
        <translation>LarkspurMailChecker versione 1.0</translation>
    </message>
    <message>
        <source>Tells you when new webmail has arrived.</source>
        <translation>Ti avvisa quando arriva nuova posta.</translation>
    </message>
    <message>
        <source>Support / Comments:</source>
        <translation>Assistenza / commenti:</translation>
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
        <translation>%1 non può assicurarsi di essere in esecuzione una sola volta.

%2

Libera spazio lì o rimuovi ciò che è d&apos;intralcio, poi avvialo di nuovo.</translation>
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
        <translation>(@larkspur.example o @lark.example)</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Intervallo:</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>minuti</translation>
    </message>
    <message>
        <source>Minimize to System Tray</source>
        <translation>Riduci nell&apos;area di notifica</translation>
    </message>
    <message>
        <source>Start With Windows</source>
        <translation>Avvia all&apos;accesso</translation>
    </message>
    <message>
        <source>Save Password</source>
        <translation>Salva password</translation>
    </message>
    <message>
        <source>Automatically log in when started</source>
        <translation>Accedi automaticamente all&apos;avvio</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>Dona</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Fermo</translation>
    </message>
    <message>
        <source>Mail check animation</source>
        <translation>Animazione del controllo della posta</translation>
    </message>
    <message>
        <source>Not checking</source>
        <translation>Nessun controllo in corso</translation>
    </message>
    <message>
        <source>Checking for new mail</source>
        <translation>Ricerca di nuova posta</translation>
    </message>
    <message>
        <source>Login Failed</source>
        <translation>Accesso non riuscito</translation>
    </message>
    <message>
        <source>Opening saved password…</source>
        <translation>Sblocco della password salvata…</translation>
    </message>
    <message>
        <source>Saved password locked</source>
        <translation>Password salvata bloccata</translation>
    </message>
    <message>
        <source>The saved password is locked: unlock the keyring, or type the password</source>
        <translation>La password salvata è bloccata: sblocca il portachiavi o digita la password</translation>
    </message>
    <message>
        <source>Login refused: too many failed attempts. Try again later.</source>
        <translation>Accesso rifiutato: troppi tentativi falliti. Riprova più tardi.</translation>
    </message>
    <message>
        <source>Waiting for the next check</source>
        <translation>In attesa del prossimo controllo</translation>
    </message>
</context>
<context>
    <name>CMailDlg</name>
    <message>
        <source>Mail — Larkspur Mail Checker</source>
        <translation>Posta — Larkspur Mail Checker</translation>
    </message>
</context>
<context>
    <name>CNewMailsDlg</name>
    <message>
        <source>New Larkspur Mails</source>
        <translation>Nuovi messaggi Larkspur</translation>
    </message>
    <message>
        <source>Mark as &amp;read</source>
        <translation>Segna come &amp;letto</translation>
    </message>
</context>
<context>
    <name>CheckerMenus</name>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Avvia</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Ferma</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>A&amp;pri</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>Desktop notifications</source>
        <translation>Notifiche del desktop</translation>
    </message>
    <message>
        <source>Tell me about each mail once</source>
        <translation>Avvisa di ogni messaggio una sola volta</translation>
    </message>
    <message>
        <source>&amp;Mark all read</source>
        <translation>Segna tutti come &amp;letti</translation>
    </message>
    <message>
        <source>&amp;Pause notifications</source>
        <translation>&amp;Sospendi le notifiche</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 minuti</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 ora</translation>
    </message>
    <message>
        <source>2 hours</source>
        <translation>2 ore</translation>
    </message>
    <message>
        <source>Until tomorrow 08:00</source>
        <translation>Fino a domani alle 08:00</translation>
    </message>
    <message>
        <source>&amp;Resume notifications</source>
        <translation>&amp;Riprendi le notifiche</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Riduci a ico&amp;na</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Chiudi</translation>
    </message>
    <message>
        <source>&amp;About LarkspurMailChecker...</source>
        <translation>&amp;Informazioni su LarkspurMailChecker…</translation>
    </message>
    <message>
        <source>Chec&amp;k Now</source>
        <translation>Controlla &amp;ora</translation>
    </message>
    <message>
        <source>Sho&amp;w new mails</source>
        <translation>&amp;Mostra nuovi messaggi</translation>
    </message>
    <message>
        <source>Webmail ser&amp;vice...</source>
        <translation>Ser&amp;vizio webmail…</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 is not running</source>
        <translation>%1 non è in esecuzione</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <comment>the status, then the pause</comment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1 is running but does not answer</source>
        <translation>%1 è in esecuzione ma non risponde</translation>
    </message>
    <message>
        <source>Watches a Larkspur webmail account and tells of new mail. With an option, speaks to the running copy and ends.</source>
        <translation>Controlla un account di posta web Larkspur e avvisa dei nuovi messaggi. Con un&apos;opzione, si rivolge alla copia in esecuzione e termina.</translation>
    </message>
    <message>
        <source>Print the running copy&apos;s status line; exit status 1 when none runs.</source>
        <translation>Stampa la riga di stato della copia in esecuzione; codice di uscita 1 se non ce n&apos;è nessuna.</translation>
    </message>
    <message>
        <source>With --status or --watch: one JSON object (text, tooltip, class, count) for status bars.</source>
        <translation>Con --status o --watch: un oggetto JSON (text, tooltip, class, count) per le barre di stato.</translation>
    </message>
    <message>
        <source>Print the status, then a line at each change.</source>
        <translation>Stampa lo stato, poi una riga a ogni cambiamento.</translation>
    </message>
    <message>
        <source>Check for mail now.</source>
        <translation>Controlla la posta ora.</translation>
    </message>
    <message>
        <source>Mark the new mails of the last check read on the service.</source>
        <translation>Segna come letti sul servizio i nuovi messaggi dell&apos;ultimo controllo.</translation>
    </message>
    <message>
        <source>Show the main window.</source>
        <translation>Mostra la finestra principale.</translation>
    </message>
    <message>
        <source>Hold the popup and notifications for MINUTES.</source>
        <translation>Sospendi la finestra a comparsa e le notifiche per MINUTI.</translation>
    </message>
    <message>
        <source>End a pause of the notifications.</source>
        <translation>Termina la sospensione delle notifiche.</translation>
    </message>
    <message>
        <source>End the running copy at once; its settings are saved.</source>
        <translation>Termina subito la copia in esecuzione; le sue impostazioni vengono salvate.</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>nessun bus di sessione</translation>
    </message>
    <message>
        <source>--pause takes 1 to %1 minutes</source>
        <translation>--pause accetta da 1 a %1 minuti</translation>
    </message>
    <message>
        <source>MINUTES</source>
        <translation>MINUTI</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Mark all read</source>
        <translation>Segna tutti come letti</translation>
    </message>
</context>
<context>
    <name>LinkOpenError</name>
    <message>
        <source>The operating system is out
of memory or resources.</source>
        <translation>Il sistema operativo ha esaurito
la memoria o le risorse.</translation>
    </message>
    <message>
        <source>The specified file was not found.</source>
        <translation>Il file specificato non è stato trovato.</translation>
    </message>
    <message>
        <source>The specified path was not found.</source>
        <translation>Il percorso specificato non è stato trovato.</translation>
    </message>
    <message>
        <source>The operating system denied
access to the specified file.</source>
        <translation>Il sistema operativo ha negato
l&apos;accesso al file specificato.</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation.</source>
        <translation>Memoria insufficiente per completare l&apos;operazione.</translation>
    </message>
    <message>
        <source>The .EXE file is invalid
(non-Win32 .EXE or error in .EXE image).</source>
        <translation>Il file .EXE non è valido
(.EXE non Win32 o errore nell&apos;immagine .EXE).</translation>
    </message>
    <message>
        <source>A sharing violation occurred. </source>
        <translation>Si è verificata una violazione di condivisione. </translation>
    </message>
    <message>
        <source>The filename association is
incomplete or invalid.</source>
        <translation>L&apos;associazione del nome di file è
incompleta o non valida.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because the request timed out.</source>
        <translation>Impossibile completare la transazione DDE
perché la richiesta è scaduta.</translation>
    </message>
    <message>
        <source>The DDE transaction failed.</source>
        <translation>La transazione DDE non è riuscita.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because other DDE transactions
were being processed.</source>
        <translation>Impossibile completare la transazione DDE
perché erano in corso
altre transazioni DDE.</translation>
    </message>
    <message>
        <source>There is no application associated
with the given filename extension.</source>
        <translation>Nessuna applicazione è associata
all&apos;estensione di file indicata.</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found.</source>
        <translation>La libreria a collegamento dinamico specificata non è stata trovata.</translation>
    </message>
    <message>
        <source>Unknown Error (%1) occurred.</source>
        <translation>Si è verificato un errore sconosciuto (%1).</translation>
    </message>
    <message>
        <source>Unable to open hyperlink:

</source>
        <translation>Impossibile aprire il collegamento:

</translation>
    </message>
</context>
<context>
    <name>MailText</name>
    <message>
        <source>1 new mail</source>
        <translation>1 nuovo messaggio</translation>
    </message>
    <message numerus="yes">
        <source>%n new mails</source>
        <translation>
            <numerusform>%n nuovo messaggio</numerusform>
            <numerusform>%n nuovi messaggi</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>e %n altro</numerusform>
            <numerusform>e altri %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NewMailsPage</name>
    <message>
        <source>From:</source>
        <translation>Da:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Oggetto:</translation>
    </message>
</context>
<context>
    <name>PageMenu</name>
    <message>
        <source>Copy &amp;link address</source>
        <translation>Copia &amp;indirizzo del collegamento</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copia</translation>
    </message>
</context>
<context>
    <name>PopupCaption</name>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>PresentationPause</name>
    <message>
        <source>Notifications paused until %1</source>
        <translation>Notifiche sospese fino alle ore %1</translation>
    </message>
    <message>
        <source>notifications paused until %1</source>
        <comment>after the status line</comment>
        <translation>notifiche sospese fino alle ore %1</translation>
    </message>
</context>
<context>
    <name>SavedPassword</name>
    <message>
        <source>The new password could not be saved: no key to protect it could be had (the keyring gave none, and the key file could not be used). It was not saved in the clear.</source>
        <translation>Impossibile salvare la nuova password: non è stato possibile ottenere una chiave per proteggerla (il portachiavi non ne ha fornita nessuna e il file della chiave non era utilizzabile). Non è stata salvata in chiaro.</translation>
    </message>
    <message>
        <source>The new password could not be saved: no key to protect it could be had (the keyring gave none, and the key file could not be used). The password saved before is kept.</source>
        <translation>Impossibile salvare la nuova password: non è stato possibile ottenere una chiave per proteggerla (il portachiavi non ne ha fornita nessuna e il file della chiave non era utilizzabile). Viene mantenuta la password salvata in precedenza.</translation>
    </message>
</context>
<context>
    <name>ServiceArguments</name>
    <message>
        <source>--%1 needs a value</source>
        <translation>--%1 richiede un valore</translation>
    </message>
    <message>
        <source>The choice of service could not be written to %1</source>
        <translation>Non è stato possibile scrivere la scelta del servizio in %1</translation>
    </message>
</context>
<context>
    <name>ServiceCatalog</name>
    <message>
        <source>&quot;%1&quot; is not the name of a service</source>
        <translation>«%1» non è il nome di un servizio</translation>
    </message>
    <message>
        <source>There is no service &quot;%1&quot; (no %2)</source>
        <translation>Non esiste il servizio «%1» (manca %2)</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>Impossibile leggere %1: %2</translation>
    </message>
    <message>
        <source>%1 is too large for a service description</source>
        <translation>%1 è troppo grande per una descrizione di servizio</translation>
    </message>
</context>
<context>
    <name>ServiceChoice</name>
    <message>
        <source>The service &quot;%1&quot; needs the webmail&apos;s address</source>
        <translation>Il servizio «%1» richiede l&apos;indirizzo del webmail</translation>
    </message>
    <message>
        <source>The webmail&apos;s address is not an http or https address: %1</source>
        <translation>L&apos;indirizzo del webmail non è un indirizzo http o https: %1</translation>
    </message>
</context>
<context>
    <name>ServiceDescription</name>
    <message>
        <source>%1: &quot;%2&quot; must be a text</source>
        <translation>%1: «%2» deve essere un testo</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a selector: %3</source>
        <translation>%1: «%2» non è un selettore: %3</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a class or attribute name: %3</source>
        <translation>%1: «%2» non è un nome di classe o di attributo: %3</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be a list of texts</source>
        <translation>%1: «%2» deve essere un elenco di testi</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be an object</source>
        <translation>%1: «%2» deve essere un oggetto</translation>
    </message>
    <message>
        <source>%1 is not JSON: %2 at character %3</source>
        <translation>%1 non è JSON: %2 al carattere %3</translation>
    </message>
    <message>
        <source>%1 holds no description (an object is expected)</source>
        <translation>%1 non contiene una descrizione (è atteso un oggetto)</translation>
    </message>
    <message>
        <source>%1: &quot;format&quot; must be %2</source>
        <translation>%1: «format» deve essere %2</translation>
    </message>
    <message>
        <source>%1: &quot;hint&quot; must be a text, or texts by language</source>
        <translation>%1: «hint» deve essere un testo, o testi per lingua</translation>
    </message>
    <message>
        <source>%1: &quot;address&quot; is not an http or https address: %2</source>
        <translation>%1: «address» non è un indirizzo http o https: %2</translation>
    </message>
</context>
<context>
    <name>ServiceDialog</name>
    <message>
        <source>Webmail Service</source>
        <translation>Servizio webmail</translation>
    </message>
    <message>
        <source>LarkspurMailChecker&apos;s own service</source>
        <translation>Il servizio proprio di LarkspurMailChecker</translation>
    </message>
    <message>
        <source>&amp;Service:</source>
        <translation>&amp;Servizio:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Indirizzo:</translation>
    </message>
    <message>
        <source>The checker watches the service chosen here from its next start.</source>
        <translation>Il controllore sorveglia il servizio scelto qui dal suo prossimo avvio.</translation>
    </message>
    <message>
        <source>The choice could not be written to %1</source>
        <translation>Non è stato possibile scrivere la scelta in %1</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 non è un file</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2)</source>
        <translation>impossibile scrivere %1 (%2)</translation>
    </message>
    <message>
        <source>the settings were last saved to %1</source>
        <translation>le impostazioni sono state salvate l&apos;ultima volta in %1</translation>
    </message>
    <message>
        <source>no folder to keep the new settings in while %1 is rewritten</source>
        <translation>nessuna cartella in cui tenere le nuove impostazioni mentre %1 viene riscritto</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Settings are kept in %1: %2</source>
        <translation>Le impostazioni sono conservate in %1: %2</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1 (%2).</source>
        <translation>Impossibile salvare le impostazioni in %1 (%2).</translation>
    </message>
    <message>
        <source>They were saved to %1 instead.</source>
        <translation>Sono state invece salvate in %1.</translation>
    </message>
    <message>
        <source>Nor could they be saved to %1 (%2).</source>
        <translation>Non è stato possibile salvarle neppure in %1 (%2).</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>There is no private folder for the lock file.</source>
        <translation>Non c&apos;è una cartella privata per il file di blocco.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created or written.</source>
        <translation>Impossibile creare o scrivere il file di blocco %1.</translation>
    </message>
    <message>
        <source>The lock %1 belongs to no running copy and cannot be removed.</source>
        <translation>Il blocco %1 non appartiene a nessuna copia in esecuzione e non può essere rimosso.</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>New mails are shown as desktop notifications here</source>
        <translation>Qui i nuovi messaggi vengono mostrati come notifiche del desktop</translation>
    </message>
</context>
<context>
    <name>WatchStatus</name>
    <message>
        <source>Stopped</source>
        <translation>Fermo</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Controllo in corso…</translation>
    </message>
    <message>
        <source>Last check at %1: no new mail</source>
        <translation>Ultimo controllo alle ore %1: nessun nuovo messaggio</translation>
    </message>
    <message>
        <source>Last check at %1: 1 new mail</source>
        <translation>Ultimo controllo alle ore %1: 1 nuovo messaggio</translation>
    </message>
    <message numerus="yes">
        <source>Last check at %1: %n new mails</source>
        <translation>
            <numerusform>Ultimo controllo alle ore %1: %n nuovo messaggio</numerusform>
            <numerusform>Ultimo controllo alle ore %1: %n nuovi messaggi</numerusform>
        </translation>
    </message>
    <message>
        <source>Service unreachable since %1 (%2), retrying</source>
        <translation>Servizio irraggiungibile dalle ore %1 (%2); si riproverà</translation>
    </message>
    <message>
        <source>Login failed at %1</source>
        <translation>Accesso non riuscito alle ore %1</translation>
    </message>
    <message>
        <source>Waiting for the keyring to unlock the saved password</source>
        <translation>In attesa che il portachiavi sblocchi la password salvata</translation>
    </message>
    <message>
        <source>Saved password locked, no login sent: type the password or unlock the keyring</source>
        <translation>Password salvata bloccata, nessun accesso inviato: digita la password o sblocca il portachiavi</translation>
    </message>
    <message>
        <source>1 mail marked as read</source>
        <translation>1 messaggio segnato come letto</translation>
    </message>
    <message numerus="yes">
        <source>%n mails marked as read</source>
        <translation>
            <numerusform>%n messaggio segnato come letto</numerusform>
            <numerusform>%n messaggi segnati come letti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, the service still shows %n of them as new</source>
        <translation>
            <numerusform>, il servizio ne mostra ancora %n come nuovo</numerusform>
            <numerusform>, il servizio ne mostra ancora %n come nuovi</numerusform>
        </translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>nessuna risposta</translation>
    </message>
    <message>
        <source>certificate not trusted</source>
        <translation>certificato non attendibile</translation>
    </message>
    <message>
        <source>name not found</source>
        <translation>nome non trovato</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>connessione rifiutata</translation>
    </message>
    <message>
        <source>server error %1</source>
        <translation>errore del server %1</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>tempo di attesa scaduto</translation>
    </message>
    <message>
        <source>page cut short</source>
        <translation>pagina troncata</translation>
    </message>
    <message>
        <source>page stopped answering</source>
        <translation>la pagina non risponde più</translation>
    </message>
    <message>
        <source>1 mail could not be marked as read</source>
        <translation>1 messaggio non è stato segnato come letto</translation>
    </message>
    <message numerus="yes">
        <source>%n mails could not be marked as read</source>
        <translation>
            <numerusform>%n messaggio non è stato segnato come letto</numerusform>
            <numerusform>%n messaggi non sono stati segnati come letti</numerusform>
        </translation>
    </message>
    <message>
        <source>Marking as read: %1 of %2</source>
        <translation>Segno come letti: %1 di %2</translation>
    </message>
    <message>
        <source>At %1 the service refused the login after too many failed attempts: try again later</source>
        <translation>Alle %1 il servizio ha rifiutato l&apos;accesso dopo troppi tentativi falliti: riprova più tardi</translation>
    </message>
    <message>
        <source>the service sent the page to another site</source>
        <translation>il servizio ha mandato la pagina a un altro sito</translation>
    </message>
</context>
</TS>
