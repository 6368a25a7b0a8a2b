<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About LarkspurMailChecker</source>
        <translation>À propos de LarkspurMailChecker</translation>
    </message>
    <message>
        <source>LarkspurMailChecker Version 1.0</source>
        <translation>LarkspurMailChecker version 1.0</translation>
    </message>
    <message>
        <source>Tells you when new webmail has arrived.</source>
        <translation>Vous prévient de l&apos;arrivée de nouveaux messages.</translation>
    </message>
    <message>
        <source>Support / Comments:</source>
        <translation>Aide / remarques&#xa0;:</translation>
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
        <translation>%1 ne peut pas s&apos;assurer qu&apos;il ne tourne qu&apos;une seule fois.

%2

Libérez de la place à cet endroit ou supprimez ce qui gêne, puis relancez-le.</translation>
    </message>
</context>
<context>
    <name>CCheckerDlg</name>
    <message>
        <source>Larkspur ID:</source>
        <translation>ID Larkspur&#xa0;:</translation>
    </message>
    <message>
        <source>(@larkspur.example or @lark.example)</source>
        <translation>(@larkspur.example ou @lark.example)</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Intervalle&#xa0;:</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Minimize to System Tray</source>
        <translation>Réduire dans la zone de notification</translation>
    </message>
    <message>
        <source>Start With Windows</source>
        <translation>Lancer à l&apos;ouverture de session</translation>
    </message>
    <message>
        <source>Save Password</source>
        <translation>Enregistrer le mot de passe</translation>
    </message>
    <message>
        <source>Automatically log in when started</source>
        <translation>Se connecter automatiquement au démarrage</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>Faire un don</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Mail check animation</source>
        <translation>Animation de la vérification du courrier</translation>
    </message>
    <message>
        <source>Not checking</source>
        <translation>Aucune vérification en cours</translation>
    </message>
    <message>
        <source>Checking for new mail</source>
        <translation>Recherche de nouveaux messages</translation>
    </message>
    <message>
        <source>Login Failed</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message>
        <source>Opening saved password…</source>
        <translation>Déverrouillage du mot de passe…</translation>
    </message>
    <message>
        <source>Saved password locked</source>
        <translation>Mot de passe enregistré verrouillé</translation>
    </message>
    <message>
        <source>The saved password is locked: unlock the keyring, or type the password</source>
        <translation>Le mot de passe enregistré est verrouillé&#xa0;: déverrouillez le trousseau de clés ou saisissez le mot de passe</translation>
    </message>
    <message>
        <source>Login refused: too many failed attempts. Try again later.</source>
        <translation>Connexion refusée : trop de tentatives échouées. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>Waiting for the next check</source>
        <translation>En attente de la prochaine vérification</translation>
    </message>
</context>
<context>
    <name>CMailDlg</name>
    <message>
        <source>Mail — Larkspur Mail Checker</source>
        <translation>Message — Larkspur Mail Checker</translation>
    </message>
</context>
<context>
    <name>CNewMailsDlg</name>
    <message>
        <source>New Larkspur Mails</source>
        <translation>Nouveaux messages Larkspur</translation>
    </message>
    <message>
        <source>Mark as &amp;read</source>
        <translation>Marquer comme &amp;lu</translation>
    </message>
</context>
<context>
    <name>CheckerMenus</name>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Démarrer</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Arrêter</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Desktop notifications</source>
        <translation>Notifications du bureau</translation>
    </message>
    <message>
        <source>Tell me about each mail once</source>
        <translation>Signaler chaque message une seule fois</translation>
    </message>
    <message>
        <source>&amp;Mark all read</source>
        <translation>Tout &amp;marquer comme lu</translation>
    </message>
    <message>
        <source>&amp;Pause notifications</source>
        <translation>Suspendre les &amp;notifications</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 heure</translation>
    </message>
    <message>
        <source>2 hours</source>
        <translation>2 heures</translation>
    </message>
    <message>
        <source>Until tomorrow 08:00</source>
        <translation>Jusqu&apos;à demain 08:00</translation>
    </message>
    <message>
        <source>&amp;Resume notifications</source>
        <translation>&amp;Reprendre les notifications</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Réd&amp;uire</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;About LarkspurMailChecker...</source>
        <translation>À &amp;propos de LarkspurMailChecker…</translation>
    </message>
    <message>
        <source>Chec&amp;k Now</source>
        <translation>&amp;Vérifier maintenant</translation>
    </message>
    <message>
        <source>Sho&amp;w new mails</source>
        <translation>Affic&amp;her les nouveaux messages</translation>
    </message>
    <message>
        <source>Webmail ser&amp;vice...</source>
        <translation>Service de &amp;webmail…</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 is not running</source>
        <translation>%1 n&apos;est pas lancé</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <comment>the status, then the pause</comment>
        <translation>%1&#xa0;; %2</translation>
    </message>
    <message>
        <source>%1 is running but does not answer</source>
        <translation>%1 est lancé mais ne répond pas</translation>
    </message>
    <message>
        <source>Watches a Larkspur webmail account and tells of new mail. With an option, speaks to the running copy and ends.</source>
        <translation>Surveille un compte de messagerie web Larkspur et signale les nouveaux messages. Avec une option, s&apos;adresse à l&apos;instance en cours puis se termine.</translation>
    </message>
    <message>
        <source>Print the running copy&apos;s status line; exit status 1 when none runs.</source>
        <translation>Afficher la ligne d&apos;état de l&apos;instance en cours&#xa0;; code de sortie 1 si aucune n&apos;est lancée.</translation>
    </message>
    <message>
        <source>With --status or --watch: one JSON object (text, tooltip, class, count) for status bars.</source>
        <translation>Avec --status ou --watch&#xa0;: un objet JSON (text, tooltip, class, count) pour les barres d&apos;état.</translation>
    </message>
    <message>
        <source>Print the status, then a line at each change.</source>
        <translation>Afficher l&apos;état, puis une ligne à chaque changement.</translation>
    </message>
    <message>
        <source>Check for mail now.</source>
        <translation>Vérifier le courrier maintenant.</translation>
    </message>
    <message>
        <source>Mark the new mails of the last check read on the service.</source>
        <translation>Marquer comme lus sur le service les nouveaux messages de la dernière vérification.</translation>
    </message>
    <message>
        <source>Show the main window.</source>
        <translation>Afficher la fenêtre principale.</translation>
    </message>
    <message>
        <source>Hold the popup and notifications for MINUTES.</source>
        <translation>Suspendre la fenêtre contextuelle et les notifications pendant MINUTES.</translation>
    </message>
    <message>
        <source>End a pause of the notifications.</source>
        <translation>Mettre fin à une pause des notifications.</translation>
    </message>
    <message>
        <source>End the running copy at once; its settings are saved.</source>
        <translation>Arrêter aussitôt l&apos;instance en cours&#xa0;; ses paramètres sont enregistrés.</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>pas de bus de session</translation>
    </message>
    <message>
        <source>--pause takes 1 to %1 minutes</source>
        <translation>--pause accepte de 1 à %1 minutes</translation>
    </message>
    <message>
        <source>MINUTES</source>
        <translation>MINUTES</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Mark all read</source>
        <translation>Tout marquer comme lu</translation>
    </message>
</context>
<context>
    <name>LinkOpenError</name>
    <message>
        <source>The operating system is out
of memory or resources.</source>
        <translation>Le système d&apos;exploitation manque
de mémoire ou de ressources.</translation>
    </message>
    <message>
        <source>The specified file was not found.</source>
        <translation>Le fichier indiqué est introuvable.</translation>
    </message>
    <message>
        <source>The specified path was not found.</source>
        <translation>Le chemin indiqué est introuvable.</translation>
    </message>
    <message>
        <source>The operating system denied
access to the specified file.</source>
        <translation>Le système d&apos;exploitation a refusé
l&apos;accès au fichier indiqué.</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation.</source>
        <translation>La mémoire était insuffisante pour terminer l&apos;opération.</translation>
    </message>
    <message>
        <source>The .EXE file is invalid
(non-Win32 .EXE or error in .EXE image).</source>
        <translation>Le fichier .EXE n&apos;est pas valide
(.EXE non Win32 ou erreur dans l&apos;image .EXE).</translation>
    </message>
    <message>
        <source>A sharing violation occurred. </source>
        <translation>Une violation de partage s&apos;est produite. </translation>
    </message>
    <message>
        <source>The filename association is
incomplete or invalid.</source>
        <translation>L&apos;association du nom de fichier est
incomplète ou non valide.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because the request timed out.</source>
        <translation>La transaction DDE n&apos;a pas pu
aboutir car la requête a expiré.</translation>
    </message>
    <message>
        <source>The DDE transaction failed.</source>
        <translation>La transaction DDE a échoué.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because other DDE transactions
were being processed.</source>
        <translation>La transaction DDE n&apos;a pas pu
aboutir car d&apos;autres transactions DDE
étaient en cours.</translation>
    </message>
    <message>
        <source>There is no application associated
with the given filename extension.</source>
        <translation>Aucune application n&apos;est associée
à cette extension de fichier.</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found.</source>
        <translation>La bibliothèque de liens dynamiques indiquée est introuvable.</translation>
    </message>
    <message>
        <source>Unknown Error (%1) occurred.</source>
        <translation>Une erreur inconnue (%1) s&apos;est produite.</translation>
    </message>
    <message>
        <source>Unable to open hyperlink:

</source>
        <translation>Impossible d&apos;ouvrir le lien&#xa0;:

</translation>
    </message>
</context>
<context>
    <name>MailText</name>
    <message>
        <source>1 new mail</source>
        <translation>1 nouveau message</translation>
    </message>
    <message numerus="yes">
        <source>%n new mails</source>
        <translation>
            <numerusform>%n nouveau message</numerusform>
            <numerusform>%n nouveaux messages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>et %n autre</numerusform>
            <numerusform>et %n autres</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NewMailsPage</name>
    <message>
        <source>From:</source>
        <translation>De&#xa0;:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Objet&#xa0;:</translation>
    </message>
</context>
<context>
    <name>PageMenu</name>
    <message>
        <source>Copy &amp;link address</source>
        <translation>Copier l&apos;&amp;adresse du lien</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
</context>
<context>
    <name>PopupCaption</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>PresentationPause</name>
    <message>
        <source>Notifications paused until %1</source>
        <translation>Notifications suspendues jusqu&apos;à %1</translation>
    </message>
    <message>
        <source>notifications paused until %1</source>
        <comment>after the status line</comment>
        <translation>notifications suspendues jusqu&apos;à %1</translation>
    </message>
</context>
<context>
    <name>SavedPassword</name>
    <message>
        <source>The new password could not be saved: no key to protect it could be had (the keyring gave none, and the key file could not be used). It was not saved in the clear.</source>
        <translation>Le nouveau mot de passe n&apos;a pas pu être enregistré&#xa0;: aucune clé pour le protéger n&apos;a pu être obtenue (le trousseau n&apos;en a fourni aucune et le fichier de clé était inutilisable). Il n&apos;a pas été enregistré en clair.</translation>
    </message>
    <message>
        <source>The new password could not be saved: no key to protect it could be had (the keyring gave none, and the key file could not be used). The password saved before is kept.</source>
        <translation>Le nouveau mot de passe n&apos;a pas pu être enregistré&#xa0;: aucune clé pour le protéger n&apos;a pu être obtenue (le trousseau n&apos;en a fourni aucune et le fichier de clé était inutilisable). Le mot de passe enregistré auparavant est conservé.</translation>
    </message>
</context>
<context>
    <name>ServiceArguments</name>
    <message>
        <source>--%1 needs a value</source>
        <translation>--%1 demande une valeur</translation>
    </message>
    <message>
        <source>The choice of service could not be written to %1</source>
        <translation>Le choix du service n&apos;a pas pu être écrit dans %1</translation>
    </message>
</context>
<context>
    <name>ServiceCatalog</name>
    <message>
        <source>&quot;%1&quot; is not the name of a service</source>
        <translation>« %1 » n&apos;est pas le nom d&apos;un service</translation>
    </message>
    <message>
        <source>There is no service &quot;%1&quot; (no %2)</source>
        <translation>Il n&apos;y a pas de service « %1 » (pas de %2)</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>%1 is too large for a service description</source>
        <translation>%1 est trop grand pour une description de service</translation>
    </message>
</context>
<context>
    <name>ServiceChoice</name>
    <message>
        <source>The service &quot;%1&quot; needs the webmail&apos;s address</source>
        <translation>Le service « %1 » demande l&apos;adresse du webmail</translation>
    </message>
    <message>
        <source>The webmail&apos;s address is not an http or https address: %1</source>
        <translation>L&apos;adresse du webmail n&apos;est pas une adresse http ou https : %1</translation>
    </message>
</context>
<context>
    <name>ServiceDescription</name>
    <message>
        <source>%1: &quot;%2&quot; must be a text</source>
        <translation>%1 : « %2 » doit être un texte</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a selector: %3</source>
        <translation>%1 : « %2 » n&apos;est pas un sélecteur : %3</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a class or attribute name: %3</source>
        <translation>%1 : « %2 » n&apos;est pas un nom de classe ou d&apos;attribut : %3</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be a list of texts</source>
        <translation>%1 : « %2 » doit être une liste de textes</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be an object</source>
        <translation>%1 : « %2 » doit être un objet</translation>
    </message>
    <message>
        <source>%1 is not JSON: %2 at character %3</source>
        <translation>%1 n&apos;est pas du JSON : %2 au caractère %3</translation>
    </message>
    <message>
        <source>%1 holds no description (an object is expected)</source>
        <translation>%1 ne contient pas de description (un objet est attendu)</translation>
    </message>
    <message>
        <source>%1: &quot;format&quot; must be %2</source>
        <translation>%1 : « format » doit valoir %2</translation>
    </message>
    <message>
        <source>%1: &quot;hint&quot; must be a text, or texts by language</source>
        <translation>%1 : « hint » doit être un texte, ou des textes par langue</translation>
    </message>
    <message>
        <source>%1: &quot;address&quot; is not an http or https address: %2</source>
        <translation>%1 : « address » n&apos;est pas une adresse http ou https : %2</translation>
    </message>
</context>
<context>
    <name>ServiceDialog</name>
    <message>
        <source>Webmail Service</source>
        <translation>Service de webmail</translation>
    </message>
    <message>
        <source>LarkspurMailChecker&apos;s own service</source>
        <translation>Le service propre de LarkspurMailChecker</translation>
    </message>
    <message>
        <source>&amp;Service:</source>
        <translation>&amp;Service :</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse :</translation>
    </message>
    <message>
        <source>The checker watches the service chosen here from its next start.</source>
        <translation>Le vérificateur surveille le service choisi ici à partir de son prochain démarrage.</translation>
    </message>
    <message>
        <source>The choice could not be written to %1</source>
        <translation>Le choix n&apos;a pas pu être écrit dans %1</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 n&apos;est pas un fichier</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2)</source>
        <translation>%1 ne peut pas être écrit (%2)</translation>
    </message>
    <message>
        <source>the settings were last saved to %1</source>
        <translation>les paramètres ont été enregistrés pour la dernière fois dans %1</translation>
    </message>
    <message>
        <source>no folder to keep the new settings in while %1 is rewritten</source>
        <translation>aucun dossier pour garder les nouveaux paramètres pendant la réécriture de %1</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Settings are kept in %1: %2</source>
        <translation>Les paramètres sont conservés dans %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1 (%2).</source>
        <translation>Les paramètres n&apos;ont pas pu être enregistrés dans %1 (%2).</translation>
    </message>
    <message>
        <source>They were saved to %1 instead.</source>
        <translation>Ils ont été enregistrés dans %1 à la place.</translation>
    </message>
    <message>
        <source>Nor could they be saved to %1 (%2).</source>
        <translation>Ils n&apos;ont pas non plus pu être enregistrés dans %1 (%2).</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>There is no private folder for the lock file.</source>
        <translation>Il n&apos;y a pas de dossier privé pour le fichier de verrou.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created or written.</source>
        <translation>Le fichier de verrou %1 ne peut être ni créé ni écrit.</translation>
    </message>
    <message>
        <source>The lock %1 belongs to no running copy and cannot be removed.</source>
        <translation>Le verrou %1 n&apos;appartient à aucune instance en cours et ne peut pas être supprimé.</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>New mails are shown as desktop notifications here</source>
        <translation>Les nouveaux messages sont affichés ici sous forme de notifications du bureau</translation>
    </message>
</context>
<context>
    <name>WatchStatus</name>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Vérification…</translation>
    </message>
    <message>
        <source>Last check at %1: no new mail</source>
        <translation>Dernière vérification à %1&#xa0;: aucun nouveau message</translation>
    </message>
    <message>
        <source>Last check at %1: 1 new mail</source>
        <translation>Dernière vérification à %1&#xa0;: 1 nouveau message</translation>
    </message>
    <message numerus="yes">
        <source>Last check at %1: %n new mails</source>
        <translation>
            <numerusform>Dernière vérification à %1&#xa0;: %n nouveau message</numerusform>
            <numerusform>Dernière vérification à %1&#xa0;: %n nouveaux messages</numerusform>
        </translation>
    </message>
    <message>
        <source>Service unreachable since %1 (%2), retrying</source>
        <translation>Service injoignable depuis %1 (%2), nouvelle tentative prévue</translation>
    </message>
    <message>
        <source>Login failed at %1</source>
        <translation>La connexion a échoué à %1</translation>
    </message>
    <message>
        <source>Waiting for the keyring to unlock the saved password</source>
        <translation>En attente du déverrouillage du mot de passe enregistré par le trousseau</translation>
    </message>
    <message>
        <source>Saved password locked, no login sent: type the password or unlock the keyring</source>
        <translation>Mot de passe enregistré verrouillé, aucune connexion tentée&#xa0;: saisissez le mot de passe ou déverrouillez le trousseau</translation>
    </message>
    <message>
        <source>1 mail marked as read</source>
        <translation>1 message marqué comme lu</translation>
    </message>
    <message numerus="yes">
        <source>%n mails marked as read</source>
        <translation>
            <numerusform>%n message marqué comme lu</numerusform>
            <numerusform>%n messages marqués comme lus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, the service still shows %n of them as new</source>
        <translation>
            <numerusform>, le service en affiche encore %n comme nouveau</numerusform>
            <numerusform>, le service en affiche encore %n comme nouveaux</numerusform>
        </translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>aucune réponse</translation>
    </message>
    <message>
        <source>certificate not trusted</source>
        <translation>certificat non approuvé</translation>
    </message>
    <message>
        <source>name not found</source>
        <translation>nom introuvable</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>connexion refusée</translation>
    </message>
    <message>
        <source>server error %1</source>
        <translation>erreur du serveur %1</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>délai d&apos;attente dépassé</translation>
    </message>
    <message>
        <source>page cut short</source>
        <translation>page tronquée</translation>
    </message>
    <message>
        <source>page stopped answering</source>
        <translation>la page ne répond plus</translation>
    </message>
    <message>
        <source>1 mail could not be marked as read</source>
        <translation>1 message n’a pas pu être marqué comme lu</translation>
    </message>
    <message numerus="yes">
        <source>%n mails could not be marked as read</source>
        <translation>
            <numerusform>%n message n’a pas pu être marqué comme lu</numerusform>
            <numerusform>%n messages n’ont pas pu être marqués comme lus</numerusform>
        </translation>
    </message>
    <message>
        <source>Marking as read: %1 of %2</source>
        <translation>Marquage comme lu : %1 sur %2</translation>
    </message>
    <message>
        <source>At %1 the service refused the login after too many failed attempts: try again later</source>
        <translation>À %1, le service a refusé la connexion après trop de tentatives échouées : réessayez plus tard</translation>
    </message>
    <message>
        <source>the service sent the page to another site</source>
        <translation>le service a envoyé la page vers un autre site</translation>
    </message>
</context>
</TS>
