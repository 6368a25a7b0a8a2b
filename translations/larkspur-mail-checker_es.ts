<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About LarkspurMailChecker</source>
        <translation>Acerca de LarkspurMailChecker</translation>
    </message>
    <message>
        <source>LarkspurMailChecker Version 1.0</source>
        <translation>LarkspurMailChecker versión 1.0</translation>
    </message>
    <message>
        <source>Tells you when new webmail has arrived.</source>
        <translation>Le avisa cuando llega correo web nuevo.</translation>
    </message>
    <message>
        <source>Support / Comments:</source>
        <translation>Soporte / comentarios:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>CCheckerApp</name>
    <message>
        <source>%1 cannot make sure that it runs only once.

%2

Free some space there or remove what stands in the way, then start it again.</source>
        <translation>%1 no puede asegurarse de que se ejecuta una sola vez.

%2

Libere espacio allí o quite lo que estorba y vuelva a iniciarlo.</translation>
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
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Intervalo:</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>minutos</translation>
    </message>
    <message>
        <source>Minimize to System Tray</source>
        <translation>Minimizar a la bandeja del sistema</translation>
    </message>
    <message>
        <source>Start With Windows</source>
        <translation>Ejecutar al iniciar sesión</translation>
    </message>
    <message>
        <source>Save Password</source>
        <translation>Guardar contraseña</translation>
    </message>
    <message>
        <source>Automatically log in when started</source>
        <translation>Iniciar sesión automáticamente al arrancar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>Donar</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenido</translation>
    </message>
    <message>
        <source>Mail check animation</source>
        <translation>Animación de la comprobación del correo</translation>
    </message>
    <message>
        <source>Not checking</source>
        <translation>No se está comprobando</translation>
    </message>
    <message>
        <source>Checking for new mail</source>
        <translation>Buscando correo nuevo</translation>
    </message>
    <message>
        <source>Login Failed</source>
        <translation>Error al iniciar sesión</translation>
    </message>
    <message>
        <source>Opening saved password…</source>
        <translation>Desbloqueando la contraseña guardada…</translation>
    </message>
    <message>
        <source>Saved password locked</source>
        <translation>Contraseña guardada bloqueada</translation>
    </message>
    <message>
        <source>The saved password is locked: unlock the keyring, or type the password</source>
        <translation>La contraseña guardada está bloqueada: desbloquee el depósito de claves o escriba la contraseña</translation>
    </message>
    <message>
        <source>Login refused: too many failed attempts. Try again later.</source>
        <translation>Inicio de sesión rechazado: demasiados intentos fallidos. Inténtelo más tarde.</translation>
    </message>
    <message>
        <source>Waiting for the next check</source>
        <translation>Esperando la próxima comprobación</translation>
    </message>
</context>
<context>
    <name>CMailDlg</name>
    <message>
        <source>Mail — Larkspur Mail Checker</source>
        <translation>Correo — Larkspur Mail Checker</translation>
    </message>
</context>
<context>
    <name>CNewMailsDlg</name>
    <message>
        <source>New Larkspur Mails</source>
        <translation>Correo nuevo de Larkspur</translation>
    </message>
    <message>
        <source>Mark as &amp;read</source>
        <translation>Marcar como &amp;leído</translation>
    </message>
</context>
<context>
    <name>CheckerMenus</name>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Iniciar</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>De&amp;tener</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Desktop notifications</source>
        <translation>Notificaciones de escritorio</translation>
    </message>
    <message>
        <source>Tell me about each mail once</source>
        <translation>Avisar de cada correo una sola vez</translation>
    </message>
    <message>
        <source>&amp;Mark all read</source>
        <translation>&amp;Marcar todo como leído</translation>
    </message>
    <message>
        <source>&amp;Pause notifications</source>
        <translation>&amp;Pausar las notificaciones</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 minutos</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 hora</translation>
    </message>
    <message>
        <source>2 hours</source>
        <translation>2 horas</translation>
    </message>
    <message>
        <source>Until tomorrow 08:00</source>
        <translation>Hasta mañana a las 08:00</translation>
    </message>
    <message>
        <source>&amp;Resume notifications</source>
        <translation>&amp;Reanudar las notificaciones</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimizar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;About LarkspurMailChecker...</source>
        <translation>&amp;Acerca de LarkspurMailChecker…</translation>
    </message>
    <message>
        <source>Chec&amp;k Now</source>
        <translation>Comprobar a&amp;hora</translation>
    </message>
    <message>
        <source>Sho&amp;w new mails</source>
        <translation>&amp;Ver correo nuevo</translation>
    </message>
    <message>
        <source>Webmail ser&amp;vice...</source>
        <translation>Servicio &amp;de webmail…</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 is not running</source>
        <translation>%1 no se está ejecutando</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <comment>the status, then the pause</comment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1 is running but does not answer</source>
        <translation>%1 se está ejecutando pero no responde</translation>
    </message>
    <message>
        <source>Watches a Larkspur webmail account and tells of new mail. With an option, speaks to the running copy and ends.</source>
        <translation>Vigila una cuenta de correo web de Larkspur y avisa del correo nuevo. Con una opción, se dirige a la copia en ejecución y termina.</translation>
    </message>
    <message>
        <source>Print the running copy&apos;s status line; exit status 1 when none runs.</source>
        <translation>Mostrar la línea de estado de la copia en ejecución; código de salida 1 si no hay ninguna.</translation>
    </message>
    <message>
        <source>With --status or --watch: one JSON object (text, tooltip, class, count) for status bars.</source>
        <translation>Con --status o --watch: un objeto JSON (text, tooltip, class, count) para barras de estado.</translation>
    </message>
    <message>
        <source>Print the status, then a line at each change.</source>
        <translation>Mostrar el estado y luego una línea en cada cambio.</translation>
    </message>
    <message>
        <source>Check for mail now.</source>
        <translation>Comprobar el correo ahora.</translation>
    </message>
    <message>
        <source>Mark the new mails of the last check read on the service.</source>
        <translation>Marcar como leídos en el servicio los correos nuevos de la última comprobación.</translation>
    </message>
    <message>
        <source>Show the main window.</source>
        <translation>Mostrar la ventana principal.</translation>
    </message>
    <message>
        <source>Hold the popup and notifications for MINUTES.</source>
        <translation>Pausar la ventana emergente y las notificaciones durante MINUTOS.</translation>
    </message>
    <message>
        <source>End a pause of the notifications.</source>
        <translation>Terminar una pausa de las notificaciones.</translation>
    </message>
    <message>
        <source>End the running copy at once; its settings are saved.</source>
        <translation>Terminar de inmediato la copia en ejecución; se guarda su configuración.</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>no hay bus de sesión</translation>
    </message>
    <message>
        <source>--pause takes 1 to %1 minutes</source>
        <translation>--pause admite de 1 a %1 minutos</translation>
    </message>
    <message>
        <source>MINUTES</source>
        <translation>MINUTOS</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Mark all read</source>
        <translation>Marcar todo como leído</translation>
    </message>
</context>
<context>
    <name>LinkOpenError</name>
    <message>
        <source>The operating system is out
of memory or resources.</source>
        <translation>El sistema operativo no tiene
suficiente memoria o recursos.</translation>
    </message>
    <message>
        <source>The specified file was not found.</source>
        <translation>No se encontró el archivo especificado.</translation>
    </message>
    <message>
        <source>The specified path was not found.</source>
        <translation>No se encontró la ruta especificada.</translation>
    </message>
    <message>
        <source>The operating system denied
access to the specified file.</source>
        <translation>El sistema operativo denegó
el acceso al archivo especificado.</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation.</source>
        <translation>No había memoria suficiente para completar la operación.</translation>
    </message>
    <message>
        <source>The .EXE file is invalid
(non-Win32 .EXE or error in .EXE image).</source>
        <translation>El archivo .EXE no es válido
(.EXE que no es Win32 o error en la imagen .EXE).</translation>
    </message>
    <message>
        <source>A sharing violation occurred. </source>
        <translation>Se produjo una infracción de uso compartido. </translation>
    </message>
    <message>
        <source>The filename association is
incomplete or invalid.</source>
        <translation>La asociación del nombre de archivo
es incompleta o no es válida.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because the request timed out.</source>
        <translation>No se pudo completar la transacción DDE
porque se agotó el tiempo de la solicitud.</translation>
    </message>
    <message>
        <source>The DDE transaction failed.</source>
        <translation>Error en la transacción DDE.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because other DDE transactions
were being processed.</source>
        <translation>No se pudo completar la transacción DDE
porque se estaban procesando
otras transacciones DDE.</translation>
    </message>
    <message>
        <source>There is no application associated
with the given filename extension.</source>
        <translation>No hay ninguna aplicación asociada
con la extensión de archivo indicada.</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found.</source>
        <translation>No se encontró la biblioteca de vínculos dinámicos especificada.</translation>
    </message>
    <message>
        <source>Unknown Error (%1) occurred.</source>
        <translation>Se produjo un error desconocido (%1).</translation>
    </message>
    <message>
        <source>Unable to open hyperlink:

</source>
        <translation>No se puede abrir el hipervínculo:

</translation>
    </message>
</context>
<context>
    <name>MailText</name>
    <message>
        <source>1 new mail</source>
        <translation>1 correo nuevo</translation>
    </message>
    <message numerus="yes">
        <source>%n new mails</source>
        <translation>
            <numerusform>%n correo nuevo</numerusform>
            <numerusform>%n correos nuevos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>y %n más</numerusform>
            <numerusform>y %n más</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NewMailsPage</name>
    <message>
        <source>From:</source>
        <translation>De:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Asunto:</translation>
    </message>
</context>
<context>
    <name>PageMenu</name>
    <message>
        <source>Copy &amp;link address</source>
        <translation>Copiar la &amp;dirección del enlace</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
</context>
<context>
    <name>PopupCaption</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>PresentationPause</name>
    <message>
        <source>Notifications paused until %1</source>
        <translation>Notificaciones en pausa hasta %1</translation>
    </message>
    <message>
        <source>notifications paused until %1</source>
        <comment>after the status line</comment>
        <translation>notificaciones en pausa hasta %1</translation>
    </message>
</context>
<context>
    <name>SavedPassword</name>
    <message>
        <source>The new password could not be saved: no key to protect it could be had (the keyring gave none, and the key file could not be used). It was not saved in the clear.</source>
        <translation>No se pudo guardar la contraseña nueva: no se obtuvo ninguna clave para protegerla (el depósito de claves no proporcionó ninguna y no se pudo usar el archivo de clave). No se guardó sin cifrar.</translation>
    </message>
    <message>
        <source>The new password could not be saved: no key to protect it could be had (the keyring gave none, and the key file could not be used). The password saved before is kept.</source>
        <translation>No se pudo guardar la contraseña nueva: no se obtuvo ninguna clave para protegerla (el depósito de claves no proporcionó ninguna y no se pudo usar el archivo de clave). Se conserva la contraseña guardada antes.</translation>
    </message>
</context>
<context>
    <name>ServiceArguments</name>
    <message>
        <source>--%1 needs a value</source>
        <translation>--%1 necesita un valor</translation>
    </message>
    <message>
        <source>The choice of service could not be written to %1</source>
        <translation>No se pudo escribir la elección del servicio en %1</translation>
    </message>
</context>
<context>
    <name>ServiceCatalog</name>
    <message>
        <source>&quot;%1&quot; is not the name of a service</source>
        <translation>«%1» no es el nombre de un servicio</translation>
    </message>
    <message>
        <source>There is no service &quot;%1&quot; (no %2)</source>
        <translation>No hay ningún servicio «%1» (no existe %2)</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>%1 is too large for a service description</source>
        <translation>%1 es demasiado grande para una descripción de servicio</translation>
    </message>
</context>
<context>
    <name>ServiceChoice</name>
    <message>
        <source>The service &quot;%1&quot; needs the webmail&apos;s address</source>
        <translation>El servicio «%1» necesita la dirección del webmail</translation>
    </message>
    <message>
        <source>The webmail&apos;s address is not an http or https address: %1</source>
        <translation>La dirección del webmail no es una dirección http o https: %1</translation>
    </message>
</context>
<context>
    <name>ServiceDescription</name>
    <message>
        <source>%1: &quot;%2&quot; must be a text</source>
        <translation>%1: «%2» debe ser un texto</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a selector: %3</source>
        <translation>%1: «%2» no es un selector: %3</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a class or attribute name: %3</source>
        <translation>%1: «%2» no es un nombre de clase o de atributo: %3</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be a list of texts</source>
        <translation>%1: «%2» debe ser una lista de textos</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be an object</source>
        <translation>%1: «%2» debe ser un objeto</translation>
    </message>
    <message>
        <source>%1 is not JSON: %2 at character %3</source>
        <translation>%1 no es JSON: %2 en el carácter %3</translation>
    </message>
    <message>
        <source>%1 holds no description (an object is expected)</source>
        <translation>%1 no contiene ninguna descripción (se espera un objeto)</translation>
    </message>
    <message>
        <source>%1: &quot;format&quot; must be %2</source>
        <translation>%1: «format» debe ser %2</translation>
    </message>
    <message>
        <source>%1: &quot;hint&quot; must be a text, or texts by language</source>
        <translation>%1: «hint» debe ser un texto o textos por idioma</translation>
    </message>
    <message>
        <source>%1: &quot;address&quot; is not an http or https address: %2</source>
        <translation>%1: «address» no es una dirección http o https: %2</translation>
    </message>
</context>
<context>
    <name>ServiceDialog</name>
    <message>
        <source>Webmail Service</source>
        <translation>Servicio de webmail</translation>
    </message>
    <message>
        <source>LarkspurMailChecker&apos;s own service</source>
        <translation>El servicio propio de LarkspurMailChecker</translation>
    </message>
    <message>
        <source>&amp;Service:</source>
        <translation>&amp;Servicio:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Dirección:</translation>
    </message>
    <message>
        <source>The checker watches the service chosen here from its next start.</source>
        <translation>El comprobador vigila el servicio elegido aquí desde su próximo inicio.</translation>
    </message>
    <message>
        <source>The choice could not be written to %1</source>
        <translation>No se pudo escribir la elección en %1</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 no es un archivo</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2)</source>
        <translation>no se puede escribir en %1 (%2)</translation>
    </message>
    <message>
        <source>the settings were last saved to %1</source>
        <translation>la configuración se guardó por última vez en %1</translation>
    </message>
    <message>
        <source>no folder to keep the new settings in while %1 is rewritten</source>
        <translation>no hay ninguna carpeta donde guardar la configuración nueva mientras se reescribe %1</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Settings are kept in %1: %2</source>
        <translation>La configuración se guarda en %1: %2</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1 (%2).</source>
        <translation>No se pudo guardar la configuración en %1 (%2).</translation>
    </message>
    <message>
        <source>They were saved to %1 instead.</source>
        <translation>Se guardó en %1 en su lugar.</translation>
    </message>
    <message>
        <source>Nor could they be saved to %1 (%2).</source>
        <translation>Tampoco se pudo guardar en %1 (%2).</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>There is no private folder for the lock file.</source>
        <translation>No hay ninguna carpeta privada para el archivo de bloqueo.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created or written.</source>
        <translation>No se puede crear ni escribir el archivo de bloqueo %1.</translation>
    </message>
    <message>
        <source>The lock %1 belongs to no running copy and cannot be removed.</source>
        <translation>El bloqueo %1 no pertenece a ninguna copia en ejecución y no se puede quitar.</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>New mails are shown as desktop notifications here</source>
        <translation>Aquí el correo nuevo se muestra como notificaciones de escritorio</translation>
    </message>
</context>
<context>
    <name>WatchStatus</name>
    <message>
        <source>Stopped</source>
        <translation>Detenido</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Comprobando…</translation>
    </message>
    <message>
        <source>Last check at %1: no new mail</source>
        <translation>Última comprobación (%1): no hay correo nuevo</translation>
    </message>
    <message>
        <source>Last check at %1: 1 new mail</source>
        <translation>Última comprobación (%1): 1 correo nuevo</translation>
    </message>
    <message numerus="yes">
        <source>Last check at %1: %n new mails</source>
        <translation>
            <numerusform>Última comprobación (%1): %n correo nuevo</numerusform>
            <numerusform>Última comprobación (%1): %n correos nuevos</numerusform>
        </translation>
    </message>
    <message>
        <source>Service unreachable since %1 (%2), retrying</source>
        <translation>Servicio inaccesible desde %1 (%2), se volverá a intentar</translation>
    </message>
    <message>
        <source>Login failed at %1</source>
        <translation>Error al iniciar sesión (%1)</translation>
    </message>
    <message>
        <source>Waiting for the keyring to unlock the saved password</source>
        <translation>Esperando a que el depósito de claves desbloquee la contraseña guardada</translation>
    </message>
    <message>
        <source>Saved password locked, no login sent: type the password or unlock the keyring</source>
        <translation>Contraseña guardada bloqueada, no se envió ningún inicio de sesión: escriba la contraseña o desbloquee el depósito de claves</translation>
    </message>
    <message>
        <source>1 mail marked as read</source>
        <translation>1 correo marcado como leído</translation>
    </message>
    <message numerus="yes">
        <source>%n mails marked as read</source>
        <translation>
            <numerusform>%n correo marcado como leído</numerusform>
            <numerusform>%n correos marcados como leídos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, the service still shows %n of them as new</source>
        <translation>
            <numerusform>, el servicio aún muestra %n como nuevo</numerusform>
            <numerusform>, el servicio aún muestra %n como nuevos</numerusform>
        </translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>sin respuesta</translation>
    </message>
    <message>
        <source>certificate not trusted</source>
        <translation>certificado no fiable</translation>
    </message>
    <message>
        <source>name not found</source>
        <translation>nombre no encontrado</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>conexión rechazada</translation>
    </message>
    <message>
        <source>server error %1</source>
        <translation>error del servidor %1</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>tiempo de espera agotado</translation>
    </message>
    <message>
        <source>page cut short</source>
        <translation>página incompleta</translation>
    </message>
    <message>
        <source>page stopped answering</source>
        <translation>la página dejó de responder</translation>
    </message>
    <message>
        <source>1 mail could not be marked as read</source>
        <translation>1 correo no se pudo marcar como leído</translation>
    </message>
    <message numerus="yes">
        <source>%n mails could not be marked as read</source>
        <translation>
            <numerusform>%n correo no se pudo marcar como leído</numerusform>
            <numerusform>%n correos no se pudieron marcar como leídos</numerusform>
        </translation>
    </message>
    <message>
        <source>Marking as read: %1 of %2</source>
        <translation>Marcando como leídos: %1 de %2</translation>
    </message>
    <message>
        <source>At %1 the service refused the login after too many failed attempts: try again later</source>
        <translation>A las %1 el servicio rechazó el inicio de sesión tras demasiados intentos fallidos: inténtelo más tarde</translation>
    </message>
    <message>
        <source>the service sent the page to another site</source>
        <translation>el servicio envió la página a otro sitio</translation>
    </message>
</context>
</TS>
