<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About LarkspurMailChecker</source>
        <translation>Sobre o LarkspurMailChecker</translation>
    </message>
    <message>
        <source>LarkspurMailChecker Version 1.0</source>
        <translation>LarkspurMailChecker versão 1.0</translation>
    </message>
    <message>
        <source>Tells you when new webmail has arrived.</source>
        <translation>Avisa quando chegam novos e-mails.</translation>
    </message>
    <message>
        <source>Support / Comments:</source>
        <translation>Suporte / comentários:</translation>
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
        <translation>%1 não consegue garantir que está sendo executado apenas uma vez.

%2

Libere espaço lá ou remova o que estiver atrapalhando e inicie-o novamente.</translation>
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
        <translation>(@larkspur.example ou @lark.example)</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Senha:</translation>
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
        <translation>Minimizar para a bandeja do sistema</translation>
    </message>
    <message>
        <source>Start With Windows</source>
        <translation>Iniciar com a sessão</translation>
    </message>
    <message>
        <source>Save Password</source>
        <translation>Salvar senha</translation>
    </message>
    <message>
        <source>Automatically log in when started</source>
        <translation>Entrar automaticamente ao iniciar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>Doar</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Parado</translation>
    </message>
    <message>
        <source>Mail check animation</source>
        <translation>Animação da verificação de e-mails</translation>
    </message>
    <message>
        <source>Not checking</source>
        <translation>Não está verificando</translation>
    </message>
    <message>
        <source>Checking for new mail</source>
        <translation>Procurando novos e-mails</translation>
    </message>
    <message>
        <source>Login Failed</source>
        <translation>Falha ao entrar</translation>
    </message>
    <message>
        <source>Opening saved password…</source>
        <translation>Desbloqueando a senha salva…</translation>
    </message>
    <message>
        <source>Saved password locked</source>
        <translation>Senha salva bloqueada</translation>
    </message>
    <message>
        <source>The saved password is locked: unlock the keyring, or type the password</source>
        <translation>A senha salva está bloqueada: desbloqueie o chaveiro ou digite a senha</translation>
    </message>
    <message>
        <source>Login refused: too many failed attempts. Try again later.</source>
        <translation>Login recusado: tentativas malsucedidas demais. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>Waiting for the next check</source>
        <translation>Aguardando a próxima verificação</translation>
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
        <translation>Novos e-mails do Larkspur</translation>
    </message>
    <message>
        <source>Mark as &amp;read</source>
        <translation>Marcar como &amp;lido</translation>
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
        <translation>&amp;Parar</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>A&amp;brir</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>Desktop notifications</source>
        <translation>Notificações da área de trabalho</translation>
    </message>
    <message>
        <source>Tell me about each mail once</source>
        <translation>Avisar sobre cada e-mail uma única vez</translation>
    </message>
    <message>
        <source>&amp;Mark all read</source>
        <translation>Marcar todos como &amp;lidos</translation>
    </message>
    <message>
        <source>&amp;Pause notifications</source>
        <translation>Pa&amp;usar notificações</translation>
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
        <translation>Até amanhã às 08:00</translation>
    </message>
    <message>
        <source>&amp;Resume notifications</source>
        <translation>&amp;Retomar notificações</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimizar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fechar</translation>
    </message>
    <message>
        <source>&amp;About LarkspurMailChecker...</source>
        <translation>S&amp;obre o LarkspurMailChecker…</translation>
    </message>
    <message>
        <source>Chec&amp;k Now</source>
        <translation>&amp;Verificar agora</translation>
    </message>
    <message>
        <source>Sho&amp;w new mails</source>
        <translation>&amp;Mostrar novos e-mails</translation>
    </message>
    <message>
        <source>Webmail ser&amp;vice...</source>
        <translation>Serviço de &amp;webmail…</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 is not running</source>
        <translation>%1 não está em execução</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <comment>the status, then the pause</comment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1 is running but does not answer</source>
        <translation>%1 está em execução, mas não responde</translation>
    </message>
    <message>
        <source>Watches a Larkspur webmail account and tells of new mail. With an option, speaks to the running copy and ends.</source>
        <translation>Acompanha uma conta de webmail do Larkspur e avisa sobre novos e-mails. Com uma opção, se comunica com a cópia em execução e termina.</translation>
    </message>
    <message>
        <source>Print the running copy&apos;s status line; exit status 1 when none runs.</source>
        <translation>Mostrar a linha de status da cópia em execução; código de saída 1 quando nenhuma estiver em execução.</translation>
    </message>
    <message>
        <source>With --status or --watch: one JSON object (text, tooltip, class, count) for status bars.</source>
        <translation>Com --status ou --watch: um objeto JSON (text, tooltip, class, count) para barras de status.</translation>
    </message>
    <message>
        <source>Print the status, then a line at each change.</source>
        <translation>Mostrar o status e depois uma linha a cada mudança.</translation>
    </message>
    <message>
        <source>Check for mail now.</source>
        <translation>Verificar e-mails agora.</translation>
    </message>
    <message>
        <source>Mark the new mails of the last check read on the service.</source>
        <translation>Marcar como lidos no serviço os novos e-mails da última verificação.</translation>
    </message>
    <message>
        <source>Show the main window.</source>
        <translation>Mostrar a janela principal.</translation>
    </message>
    <message>
        <source>Hold the popup and notifications for MINUTES.</source>
        <translation>Pausar a janela pop-up e as notificações por MINUTOS.</translation>
    </message>
    <message>
        <source>End a pause of the notifications.</source>
        <translation>Encerrar uma pausa das notificações.</translation>
    </message>
    <message>
        <source>End the running copy at once; its settings are saved.</source>
        <translation>Encerrar imediatamente a cópia em execução; suas configurações são salvas.</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>sem barramento de sessão</translation>
    </message>
    <message>
        <source>--pause takes 1 to %1 minutes</source>
        <translation>--pause aceita de 1 a %1 minutos</translation>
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
        <translation>Marcar todos como lidos</translation>
    </message>
</context>
<context>
    <name>LinkOpenError</name>
    <message>
        <source>The operating system is out
of memory or resources.</source>
        <translation>O sistema operacional está sem
memória ou recursos.</translation>
    </message>
    <message>
        <source>The specified file was not found.</source>
        <translation>O arquivo especificado não foi encontrado.</translation>
    </message>
    <message>
        <source>The specified path was not found.</source>
        <translation>O caminho especificado não foi encontrado.</translation>
    </message>
    <message>
        <source>The operating system denied
access to the specified file.</source>
        <translation>O sistema operacional negou
o acesso ao arquivo especificado.</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation.</source>
        <translation>Não havia memória suficiente para concluir a operação.</translation>
    </message>
    <message>
        <source>The .EXE file is invalid
(non-Win32 .EXE or error in .EXE image).</source>
        <translation>O arquivo .EXE é inválido
(.EXE não Win32 ou erro na imagem .EXE).</translation>
    </message>
    <message>
        <source>A sharing violation occurred. </source>
        <translation>Ocorreu uma violação de compartilhamento. </translation>
    </message>
    <message>
        <source>The filename association is
incomplete or invalid.</source>
        <translation>A associação do nome de arquivo está
incompleta ou é inválida.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because the request timed out.</source>
        <translation>Não foi possível concluir a transação DDE
porque o tempo da solicitação esgotou.</translation>
    </message>
    <message>
        <source>The DDE transaction failed.</source>
        <translation>A transação DDE falhou.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because other DDE transactions
were being processed.</source>
        <translation>Não foi possível concluir a transação DDE
porque outras transações DDE
estavam sendo processadas.</translation>
    </message>
    <message>
        <source>There is no application associated
with the given filename extension.</source>
        <translation>Não há nenhum aplicativo associado
à extensão de arquivo informada.</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found.</source>
        <translation>A biblioteca de vínculo dinâmico especificada não foi encontrada.</translation>
    </message>
    <message>
        <source>Unknown Error (%1) occurred.</source>
        <translation>Ocorreu um erro desconhecido (%1).</translation>
    </message>
    <message>
        <source>Unable to open hyperlink:

</source>
        <translation>Não foi possível abrir o link:

</translation>
    </message>
</context>
<context>
    <name>MailText</name>
    <message>
        <source>1 new mail</source>
        <translation>1 novo e-mail</translation>
    </message>
    <message numerus="yes">
        <source>%n new mails</source>
        <translation>
            <numerusform>%n novo e-mail</numerusform>
            <numerusform>%n novos e-mails</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>e mais %n</numerusform>
            <numerusform>e mais %n</numerusform>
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
        <translation>Assunto:</translation>
    </message>
</context>
<context>
    <name>PageMenu</name>
    <message>
        <source>Copy &amp;link address</source>
        <translation>Copiar &amp;endereço do link</translation>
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
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>PresentationPause</name>
    <message>
        <source>Notifications paused until %1</source>
        <translation>Notificações pausadas até %1</translation>
    </message>
    <message>
        <source>notifications paused until %1</source>
        <comment>after the status line</comment>
        <translation>notificações pausadas até %1</translation>
    </message>
</context>
<context>
    <name>SavedPassword</name>
    <message>
        <source>The new password could not be saved: no key to protect it could be had (the keyring gave none, and the key file could not be used). It was not saved in the clear.</source>
        <translation>Não foi possível salvar a nova senha: não se obteve nenhuma chave para protegê-la (o chaveiro não forneceu nenhuma e o arquivo de chave não pôde ser usado). Ela não foi salva em texto puro.</translation>
    </message>
    <message>
        <source>The new password could not be saved: no key to protect it could be had (the keyring gave none, and the key file could not be used). The password saved before is kept.</source>
        <translation>Não foi possível salvar a nova senha: não se obteve nenhuma chave para protegê-la (o chaveiro não forneceu nenhuma e o arquivo de chave não pôde ser usado). A senha salva anteriormente foi mantida.</translation>
    </message>
</context>
<context>
    <name>ServiceArguments</name>
    <message>
        <source>--%1 needs a value</source>
        <translation>--%1 precisa de um valor</translation>
    </message>
    <message>
        <source>The choice of service could not be written to %1</source>
        <translation>Não foi possível gravar a escolha do serviço em %1</translation>
    </message>
</context>
<context>
    <name>ServiceCatalog</name>
    <message>
        <source>&quot;%1&quot; is not the name of a service</source>
        <translation>&quot;%1&quot; não é o nome de um serviço</translation>
    </message>
    <message>
        <source>There is no service &quot;%1&quot; (no %2)</source>
        <translation>Não há serviço &quot;%1&quot; (não existe %2)</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>Não é possível ler %1: %2</translation>
    </message>
    <message>
        <source>%1 is too large for a service description</source>
        <translation>%1 é grande demais para uma descrição de serviço</translation>
    </message>
</context>
<context>
    <name>ServiceChoice</name>
    <message>
        <source>The service &quot;%1&quot; needs the webmail&apos;s address</source>
        <translation>O serviço &quot;%1&quot; precisa do endereço do webmail</translation>
    </message>
    <message>
        <source>The webmail&apos;s address is not an http or https address: %1</source>
        <translation>O endereço do webmail não é um endereço http ou https: %1</translation>
    </message>
</context>
<context>
    <name>ServiceDescription</name>
    <message>
        <source>%1: &quot;%2&quot; must be a text</source>
        <translation>%1: &quot;%2&quot; deve ser um texto</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a selector: %3</source>
        <translation>%1: &quot;%2&quot; não é um seletor: %3</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a class or attribute name: %3</source>
        <translation>%1: &quot;%2&quot; não é um nome de classe ou de atributo: %3</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be a list of texts</source>
        <translation>%1: &quot;%2&quot; deve ser uma lista de textos</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be an object</source>
        <translation>%1: &quot;%2&quot; deve ser um objeto</translation>
    </message>
    <message>
        <source>%1 is not JSON: %2 at character %3</source>
        <translation>%1 não é JSON: %2 no caractere %3</translation>
    </message>
    <message>
        <source>%1 holds no description (an object is expected)</source>
        <translation>%1 não contém uma descrição (espera-se um objeto)</translation>
    </message>
    <message>
        <source>%1: &quot;format&quot; must be %2</source>
        <translation>%1: &quot;format&quot; deve ser %2</translation>
    </message>
    <message>
        <source>%1: &quot;hint&quot; must be a text, or texts by language</source>
        <translation>%1: &quot;hint&quot; deve ser um texto, ou textos por idioma</translation>
    </message>
    <message>
        <source>%1: &quot;address&quot; is not an http or https address: %2</source>
        <translation>%1: &quot;address&quot; não é um endereço http ou https: %2</translation>
    </message>
</context>
<context>
    <name>ServiceDialog</name>
    <message>
        <source>Webmail Service</source>
        <translation>Serviço de webmail</translation>
    </message>
    <message>
        <source>LarkspurMailChecker&apos;s own service</source>
        <translation>O serviço próprio do LarkspurMailChecker</translation>
    </message>
    <message>
        <source>&amp;Service:</source>
        <translation>&amp;Serviço:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Endereço:</translation>
    </message>
    <message>
        <source>The checker watches the service chosen here from its next start.</source>
        <translation>O verificador acompanha o serviço escolhido aqui a partir da próxima inicialização.</translation>
    </message>
    <message>
        <source>The choice could not be written to %1</source>
        <translation>Não foi possível gravar a escolha em %1</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 não é um arquivo</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2)</source>
        <translation>%1 não pode ser gravado (%2)</translation>
    </message>
    <message>
        <source>the settings were last saved to %1</source>
        <translation>as configurações foram salvas pela última vez em %1</translation>
    </message>
    <message>
        <source>no folder to keep the new settings in while %1 is rewritten</source>
        <translation>não há pasta para guardar as novas configurações enquanto %1 é regravado</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Settings are kept in %1: %2</source>
        <translation>As configurações são guardadas em %1: %2</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1 (%2).</source>
        <translation>Não foi possível salvar as configurações em %1 (%2).</translation>
    </message>
    <message>
        <source>They were saved to %1 instead.</source>
        <translation>Em vez disso, elas foram salvas em %1.</translation>
    </message>
    <message>
        <source>Nor could they be saved to %1 (%2).</source>
        <translation>Também não foi possível salvá-las em %1 (%2).</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>There is no private folder for the lock file.</source>
        <translation>Não há pasta privada para o arquivo de trava.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created or written.</source>
        <translation>O arquivo de trava %1 não pode ser criado nem gravado.</translation>
    </message>
    <message>
        <source>The lock %1 belongs to no running copy and cannot be removed.</source>
        <translation>A trava %1 não pertence a nenhuma cópia em execução e não pode ser removida.</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>New mails are shown as desktop notifications here</source>
        <translation>Aqui os novos e-mails são mostrados como notificações da área de trabalho</translation>
    </message>
</context>
<context>
    <name>WatchStatus</name>
    <message>
        <source>Stopped</source>
        <translation>Parado</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Verificando…</translation>
    </message>
    <message>
        <source>Last check at %1: no new mail</source>
        <translation>Última verificação (%1): nenhum e-mail novo</translation>
    </message>
    <message>
        <source>Last check at %1: 1 new mail</source>
        <translation>Última verificação (%1): 1 novo e-mail</translation>
    </message>
    <message numerus="yes">
        <source>Last check at %1: %n new mails</source>
        <translation>
            <numerusform>Última verificação (%1): %n novo e-mail</numerusform>
            <numerusform>Última verificação (%1): %n novos e-mails</numerusform>
        </translation>
    </message>
    <message>
        <source>Service unreachable since %1 (%2), retrying</source>
        <translation>Serviço inacessível desde %1 (%2), tentando novamente</translation>
    </message>
    <message>
        <source>Login failed at %1</source>
        <translation>Falha ao entrar (%1)</translation>
    </message>
    <message>
        <source>Waiting for the keyring to unlock the saved password</source>
        <translation>Aguardando o chaveiro desbloquear a senha salva</translation>
    </message>
    <message>
        <source>Saved password locked, no login sent: type the password or unlock the keyring</source>
        <translation>Senha salva bloqueada, nenhum login enviado: digite a senha ou desbloqueie o chaveiro</translation>
    </message>
    <message>
        <source>1 mail marked as read</source>
        <translation>1 e-mail marcado como lido</translation>
    </message>
    <message numerus="yes">
        <source>%n mails marked as read</source>
        <translation>
            <numerusform>%n e-mail marcado como lido</numerusform>
            <numerusform>%n e-mails marcados como lidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, the service still shows %n of them as new</source>
        <translation>
            <numerusform>, o serviço ainda mostra %n deles como novo</numerusform>
            <numerusform>, o serviço ainda mostra %n deles como novos</numerusform>
        </translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>sem resposta</translation>
    </message>
    <message>
        <source>certificate not trusted</source>
        <translation>certificado não confiável</translation>
    </message>
    <message>
        <source>name not found</source>
        <translation>nome não encontrado</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>conexão recusada</translation>
    </message>
    <message>
        <source>server error %1</source>
        <translation>erro do servidor %1</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>tempo limite esgotado</translation>
    </message>
    <message>
        <source>page cut short</source>
        <translation>página incompleta</translation>
    </message>
    <message>
        <source>page stopped answering</source>
        <translation>a página parou de responder</translation>
    </message>
    <message>
        <source>1 mail could not be marked as read</source>
        <translation>1 e-mail não pôde ser marcado como lido</translation>
    </message>
    <message numerus="yes">
        <source>%n mails could not be marked as read</source>
        <translation>
            <numerusform>%n e-mail não pôde ser marcado como lido</numerusform>
            <numerusform>%n e-mails não puderam ser marcados como lidos</numerusform>
        </translation>
    </message>
    <message>
        <source>Marking as read: %1 of %2</source>
        <translation>Marcando como lidos: %1 de %2</translation>
    </message>
    <message>
        <source>At %1 the service refused the login after too many failed attempts: try again later</source>
        <translation>Às %1 o serviço recusou o login após tentativas malsucedidas demais: tente novamente mais tarde</translation>
    </message>
    <message>
        <source>the service sent the page to another site</source>
        <translation>o serviço enviou a página para outro site</translation>
    </message>
</context>
</TS>
