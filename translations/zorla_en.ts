<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>SessaoPerdida</name>
    <message>
        <source>A conexão com o banco de dados caiu e já foi restabelecida. A operação em andamento não foi concluída: repita-a.</source>
        <translation>The database connection dropped and is back. The operation in progress did not finish: do it again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu. A estação tenta reconectar sozinha; aguarde a conexão voltar e repita a operação.</source>
        <translation>The database connection dropped. The station reconnects by itself; wait until it is back and do the operation again.</translation>
    </message>
</context>
<context>
    <name>zorla::CaixaProducao</name>
    <message>
        <source>Problemas ao gerar Etiqueta Testeira! 
</source>
        <translation>Problems generating the box label! 
</translation>
    </message>
    <message>
        <source>Formato de número &quot;%1&quot; sem dígitos.</source>
        <translation>Number format &quot;%1&quot; has no digits.</translation>
    </message>
    <message>
        <source>Código de fábrica &quot;%1&quot; não é um número.</source>
        <translation>Factory code &quot;%1&quot; is not a number.</translation>
    </message>
</context>
<context>
    <name>zorla::Connection</name>
    <message>
        <source>Conexão &quot;%1&quot; não encontrada.</source>
        <translation>Connection &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>Os parâmetros da conexão &quot;%1&quot; só podem ser trocados com ela desconectada.</source>
        <translation>The parameters of connection &quot;%1&quot; can only be changed while it is disconnected.</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados.</source>
        <translation>No connection to the database.</translation>
    </message>
    <message>
        <source>Já existe uma transação em andamento.</source>
        <translation>A transaction is already in progress.</translation>
    </message>
    <message>
        <source>A transação foi desfeita: um comando dentro dela falhou.</source>
        <translation>The transaction was rolled back: a command inside it failed.</translation>
    </message>
</context>
<context>
    <name>zorla::DBDateTimeEdit</name>
    <message>
        <source>Limpar</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Agora</source>
        <translation>Now</translation>
    </message>
</context>
<context>
    <name>zorla::DataSet</name>
    <message>
        <source>&apos;%1&apos; não é um valor válido para o campo %2.</source>
        <translation>&apos;%1&apos; is not a valid value for field %2.</translation>
    </message>
    <message>
        <source>O campo %1 não pode ser alterado.</source>
        <translation>Field %1 cannot be changed.</translation>
    </message>
    <message>
        <source>O conjunto de dados não está aberto.</source>
        <translation>The dataset is not open.</translation>
    </message>
    <message>
        <source>Campo &quot;%1&quot; não encontrado.</source>
        <translation>Field &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>O campo %1 já existe.</source>
        <translation>Field %1 already exists.</translation>
    </message>
    <message>
        <source>Não é possível incluir o campo %1 com alterações pendentes.</source>
        <translation>Field %1 cannot be added while changes are pending.</translation>
    </message>
    <message>
        <source>Registro %1 fora do conjunto de dados.</source>
        <translation>Record %1 is outside the dataset.</translation>
    </message>
    <message>
        <source>Registro não encontrado.</source>
        <translation>Record not found.</translation>
    </message>
    <message>
        <source>Localização com %1 campos e %2 valores.</source>
        <translation>Lookup with %1 fields and %2 values.</translation>
    </message>
    <message>
        <source>Não há registro para excluir.</source>
        <translation>There is no record to delete.</translation>
    </message>
    <message>
        <source>Não há comando de gravação para a alteração de registros.</source>
        <translation>There is no save command for changing records.</translation>
    </message>
    <message>
        <source>Não há comando de gravação para a inclusão de registros.</source>
        <translation>There is no save command for adding records.</translation>
    </message>
    <message>
        <source>Não há comando de gravação para a exclusão de registros.</source>
        <translation>There is no save command for deleting records.</translation>
    </message>
    <message>
        <source>O parâmetro %1 do comando de gravação não corresponde a nenhum campo.</source>
        <translation>Parameter %1 of the save command matches no field.</translation>
    </message>
    <message>
        <source>O campo %1 é só da tela e não pode ser gravado.</source>
        <translation>Field %1 belongs to the screen only and cannot be saved.</translation>
    </message>
    <message>
        <source>O registro não foi gravado: ele foi alterado ou excluído por outro usuário.</source>
        <translation>The record was not saved: another user changed or deleted it.</translation>
    </message>
</context>
<context>
    <name>zorla::DatabaseRoutines</name>
    <message>
        <source>Nome inválido para o banco de dados: &quot;%1&quot;.</source>
        <translation>Invalid name for the database: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>Sequence %1 does not exist!</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
</context>
<context>
    <name>zorla::DbError</name>
    <message>
        <source>O servidor não respondeu ao comando.</source>
        <translation>The server did not answer the command.</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados.</source>
        <translation>No connection to the database.</translation>
    </message>
</context>
<context>
    <name>zorla::EstadoImpressora</name>
    <message>
        <source>A impressora da porta %1 está sem papel.
Coloque papel na impressora e imprima novamente.</source>
        <translation>The printer on port %1 is out of paper.
Load paper and print again.</translation>
    </message>
    <message>
        <source>A impressora da porta %1 está com a cabeça de impressão aberta.
Feche a cabeça e imprima novamente.</source>
        <translation>The printer on port %1 has its print head open.
Close the head and print again.</translation>
    </message>
    <message>
        <source>A impressora da porta %1 está em pausa.
Retire a impressora da pausa e imprima novamente.</source>
        <translation>The printer on port %1 is paused.
Unpause it and print again.</translation>
    </message>
</context>
<context>
    <name>zorla::EtiquetaCarcaca</name>
    <message>
        <source>É necessário informar o layout e quantidade de etiquetas a ser impressa no programa &quot;Parâmetros Compra de Gado&quot; !</source>
        <translation>Enter the layout and the number of labels to print in the &quot;Parâmetros Compra de Gado&quot; program!</translation>
    </message>
    <message>
        <source>O layout da etiqueta garrão (%1) não é um layout ZPL: não há prévia.</source>
        <translation>The hock label layout (%1) is not a ZPL layout: there is no preview.</translation>
    </message>
</context>
<context>
    <name>zorla::ExportacaoPlanilha</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Could not save the file %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>Could not save the file %1.</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>zorla::FilaImpressao</name>
    <message>
        <source>A fila de impressão %1 está parada: o relatório ficou aguardando na fila e só será impresso quando a fila for liberada.
Peça ao responsável pela impressora para liberar a fila.</source>
        <translation>The print queue %1 is stopped: the report is waiting and will print when the queue is released.
Ask the printer&apos;s owner to release the queue.</translation>
    </message>
    <message>
        <source>A fila de impressão %1 está parada: a etiqueta ficou aguardando na fila e só será impressa quando a fila for liberada.
Peça ao responsável pela impressora para liberar a fila.</source>
        <translation>The print queue %1 is stopped: the label is waiting and will print when the queue is released.
Ask the printer&apos;s owner to release the queue.</translation>
    </message>
</context>
<context>
    <name>zorla::ImpressaoDiretaCarcaca</name>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>Problems opening printer port %1!</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>Problems sending data to the printer!</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>Problems closing the connection to the printer!</translation>
    </message>
</context>
<context>
    <name>zorla::ImpressaoLayout</name>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>Check that the layout entered (%1) exists!</translation>
    </message>
    <message>
        <source>Não há nome livre para o arquivo de impressão &quot;%1&quot; (a última tentativa com a hora também existe).</source>
        <translation>No free name for the print file &quot;%1&quot; (the last try with the time exists too).</translation>
    </message>
    <message>
        <source>Problemas ao gravar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems writing the print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !
%1 - %2!

%3</source>
        <translation>Error printing the label. Check the print layout!
%1 - %2!

%3</translation>
    </message>
</context>
<context>
    <name>zorla::ImpressaoRelatorio</name>
    <message>
        <source>Nenhuma impressora padrão instalada.</source>
        <translation>No default printer installed.</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório.</source>
        <translation>Could not print the report.</translation>
    </message>
</context>
<context>
    <name>zorla::LayoutAntigo</name>
    <message>
        <source>Campo &quot;%1&quot; não encontrado no comando SQL da etiqueta.</source>
        <translation>Field &quot;%1&quot; not found in the label&apos;s SQL command.</translation>
    </message>
</context>
<context>
    <name>zorla::ModuleHost</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date/time is very different from this computer&apos;s.</translation>
    </message>
    <message>
        <source>A tela Digitação de PH não está disponível neste módulo.</source>
        <translation>The pH entry screen is not available in this module.</translation>
    </message>
</context>
<context>
    <name>zorla::PortasEstacao</name>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>The configured communication port &quot;%1&quot; does not exist or is not available.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.
Entre em contato com o suporte técnico!</source>
        <translation>Unknown device.
Contact technical support!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2
%3</source>
        <translation>Could not open the communication port &quot;%1:%2
%3</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>Warning! Scale not found! Check that the scale is on and connected to the workstation!</translation>
    </message>
</context>
<context>
    <name>zorla::PreenchimentoZpl</name>
    <message>
        <source>O campo %1 do Layout Etiqueta (%2) está no parâmetro %3 do comando %4, que só aceita %5: o valor &quot;%6&quot; não pode ser impresso. Por favor verifique.</source>
        <translation>Field %1 of label layout (%2) is in parameter %3 of command %4, which only accepts %5: the value &quot;%6&quot; cannot be printed. Please check.</translation>
    </message>
    <message>
        <source>um número inteiro</source>
        <translation>a whole number</translation>
    </message>
    <message>
        <source>um número</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>letras e algarismos</source>
        <translation>letters and digits</translation>
    </message>
    <message>
        <source>O campo %1 do Layout Etiqueta (%2) está no comando %3, que não aceita valores da consulta: o valor &quot;%4&quot; não pode ser impresso. Por favor verifique.</source>
        <translation>Field %1 of label layout (%2) is in command %3, which takes no values from the query: the value &quot;%4&quot; cannot be printed. Please check.</translation>
    </message>
    <message>
        <source>O campo %1 do Layout Etiqueta (%2) está fora dos dados de um campo, onde um valor não pode ter comandos da impressora nem caracteres de controle: o valor &quot;%3&quot; não pode ser impresso. Por favor verifique.</source>
        <translation>Field %1 of label layout (%2) is outside a field&apos;s data, where a value cannot hold printer commands or control characters: the value &quot;%3&quot; cannot be printed. Please check.</translation>
    </message>
</context>
<context>
    <name>zorla::Query</name>
    <message>
        <source>texto</source>
        <translation>text</translation>
    </message>
    <message>
        <source>inteiro</source>
        <translation>integer</translation>
    </message>
    <message>
        <source>número</source>
        <translation>number</translation>
    </message>
    <message>
        <source>data</source>
        <translation>date</translation>
    </message>
    <message>
        <source>data e hora</source>
        <translation>date and time</translation>
    </message>
    <message>
        <source>Valor &quot;%1&quot; inválido para o parâmetro %2 do tipo %3.</source>
        <translation>Invalid value &quot;%1&quot; for parameter %2 of type %3.</translation>
    </message>
    <message>
        <source>Parâmetro &quot;%1&quot; sem valor.</source>
        <translation>Parameter &quot;%1&quot; has no value.</translation>
    </message>
    <message>
        <source>Campo &quot;%1&quot; não encontrado.</source>
        <translation>Field &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>Não há registro corrente.</source>
        <translation>There is no current record.</translation>
    </message>
</context>
<context>
    <name>zorla::RelatorioChecagemPH</name>
    <message>
        <source>Número de Carcaças Aprovadas:</source>
        <translation>Carcasses Passed:</translation>
    </message>
    <message>
        <source>Número de Carcaças Reprovadas:</source>
        <translation>Carcasses Failed:</translation>
    </message>
    <message>
        <source>Número de Carcaças Abate Sanitário:</source>
        <translation>Sanitary Slaughter Carcasses:</translation>
    </message>
    <message>
        <source>Checagem do PH das Carcaças - PSO/PHS</source>
        <translation>Carcass pH Check - PSO/PHS</translation>
    </message>
    <message>
        <source>Destino: </source>
        <translation>Destination: </translation>
    </message>
    <message>
        <source>Destino: Outras Listas e MI</source>
        <translation>Destination: Other Lists and Home Market</translation>
    </message>
    <message>
        <source>Checagem do PH das Carcaças</source>
        <translation>Carcass pH Check</translation>
    </message>
    <message>
        <source>Setor: Quarteio</source>
        <translation>Section: Quartering</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Número de Carcaças na Câmara:</source>
        <translation>Carcasses in the Chamber:</translation>
    </message>
    <message>
        <source>Data/Hora/Fechamento:</source>
        <translation>Closing Date/Time:</translation>
    </message>
    <message>
        <source>Data/Hora/Abertura:</source>
        <translation>Opening Date/Time:</translation>
    </message>
    <message>
        <source>Identificação dos Lotes:</source>
        <translation>Lots:</translation>
    </message>
    <message>
        <source>Data Abate:</source>
        <translation>Slaughter Date:</translation>
    </message>
    <message>
        <source>Frequência: Avaliar 100% das peças após abertura da câmara e antes do corte.</source>
        <translation>Frequency: Check 100% of the pieces after the chamber opens and before cutting.</translation>
    </message>
    <message>
        <source>Padrão: 5,4 - 5,9 (exportação com maturação sanitária). Até 6,4 (exportação para países sem exigência específica para faixa de PH e Mercado Interno)</source>
        <translation>Standard: 5.4 - 5.9 (export with sanitary maturation). Up to 6.4 (export to countries with no specific pH range and Home Market)</translation>
    </message>
    <message>
        <source>Inspetor de Qualidade</source>
        <translation>Quality Inspector</translation>
    </message>
    <message>
        <source>Garantia da Qualidade</source>
        <translation>Quality Assurance</translation>
    </message>
    <message>
        <source>Nro da</source>
        <translation>Carcass</translation>
    </message>
    <message>
        <source>Carcaça</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>pH</source>
        <translation>pH</translation>
    </message>
</context>
<context>
    <name>zorla::RelatorioMapaRegistroPH</name>
    <message>
        <source>Mapa de Registro de pH em Meia Carcaça</source>
        <translation>Half Carcass pH Record</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Linha Produção:</source>
        <translation>Production Line:</translation>
    </message>
    <message>
        <source>Data Abate:</source>
        <translation>Slaughter Date:</translation>
    </message>
    <message>
        <source>Câmara:</source>
        <translation>Chamber:</translation>
    </message>
    <message>
        <source>Data/Hora/Abertura:</source>
        <translation>Opening Date/Time:</translation>
    </message>
    <message>
        <source>Sequência Abertura:</source>
        <translation>Opening Sequence:</translation>
    </message>
    <message>
        <source>TOTAL DE CARCAÇAS:</source>
        <translation>TOTAL CARCASSES:</translation>
    </message>
    <message>
        <source>TOTAL NA CÂMARA:</source>
        <translation>TOTAL IN THE CHAMBER:</translation>
    </message>
    <message>
        <source>PROCEDIMENTO/FREQUÊNCIA:</source>
        <translation>PROCEDURE/FREQUENCY:</translation>
    </message>
    <message>
        <source>Inspetor de Qualidade</source>
        <translation>Quality Inspector</translation>
    </message>
    <message>
        <source>Supervisor de Qualidade</source>
        <translation>Quality Supervisor</translation>
    </message>
    <message>
        <source>Garantia de Qualidade</source>
        <translation>Quality Assurance</translation>
    </message>
    <message>
        <source>Lote/Seq./</source>
        <translation>Lot/Seq./</translation>
    </message>
    <message>
        <source>Banda/</source>
        <translation>Half/</translation>
    </message>
    <message>
        <source>Nrº. D.I.A.</source>
        <translation>D.I.A. No.</translation>
    </message>
    <message>
        <source>pH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>zorla::RelatorioPlanilhaPH</name>
    <message>
        <source>Usuário: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Serviço de Inspeção Federal - SIF %1</source>
        <translation>Federal Inspection Service - SIF %1</translation>
    </message>
    <message>
        <source>Abate Sanitário</source>
        <translation>Sanitary Slaughter</translation>
    </message>
</context>
<context>
    <name>zorla::RenderizadorZpl</name>
    <message>
        <source>^A@ linha %1: a fonte %2 da impressora é desenhada com a fonte condensada da prévia</source>
        <translation>^A@ line %1: printer font %2 is drawn with the preview&apos;s condensed font</translation>
    </message>
    <message>
        <source>%1 linha %2: %3</source>
        <translation>%1 line %2: %3</translation>
    </message>
    <message>
        <source>subconjunto C aceita só pares de dígitos</source>
        <translation>subset C accepts only pairs of digits</translation>
    </message>
    <message>
        <source>EAN-13 aceita só dígitos</source>
        <translation>EAN-13 accepts only digits</translation>
    </message>
    <message>
        <source>dados do QR sem nível de correção e modo (&quot;QA,&quot;)</source>
        <translation>QR data without correction level and mode (&quot;QA,&quot;)</translation>
    </message>
    <message>
        <source>nível de correção %1</source>
        <translation>correction level %1</translation>
    </message>
    <message>
        <source>modo manual do QR sem N, A ou B</source>
        <translation>QR manual mode without N, A or B</translation>
    </message>
    <message>
        <source>modo de entrada %1</source>
        <translation>input mode %1</translation>
    </message>
    <message>
        <source>Etiqueta de %1 x %2 pontos, maior que qualquer etiqueta real: a prévia mostra só os primeiros %3 x %4 pontos</source>
        <translation>Label of %1 x %2 dots, larger than any real label: the preview shows only the first %3 x %4 dots</translation>
    </message>
</context>
<context>
    <name>zorla::SaidaImpressora</name>
    <message>
        <source>A impressora da porta %1 não recebeu a etiqueta em %2 segundos: a etiqueta não foi impressa.
Verifique se a impressora está ligada, com papel e fora de pausa, e imprima novamente.</source>
        <translation>The printer on port %1 did not take the label within %2 seconds: the label was not printed.
Check that the printer is on, has paper and is not paused, and print again.</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>Problems opening printer port %1!</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>Problems sending data to the printer!</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>Problems closing the connection to the printer!</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>Problems opening the connection to printer port %1!</translation>
    </message>
    <message>
        <source>

Código Técnico do Erro =&gt; %1</source>
        <translation>

Technical error code =&gt; %1</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems reading the print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems accessing the print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Impressora Padrão não localizada !
Caso não exista impressora Padrão Instale uma ou use impressão diretamente para porta da Impressora selecionando por exemplo a porta &quot;LPT1&quot;!</source>
        <translation>Default printer not found!
If there is no default printer, install one or print straight to the printer port, choosing for example port &quot;LPT1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao adicionar a impressão na fila de Impressão!</source>
        <translation>Problems adding the print to the print queue!</translation>
    </message>
    <message>
        <source>Problemas ao transferir dados da impressão para fila de Impressão!</source>
        <translation>Problems transferring the print data to the print queue!</translation>
    </message>
    <message>
        <source>Problemas ao escalonar impressão na fila de Impressão!</source>
        <translation>Problems scheduling the print in the print queue!</translation>
    </message>
</context>
<context>
    <name>zorla::TAnomaliasCarcaca</name>
    <message>
        <source>Banda %1</source>
        <translation>Half %1</translation>
    </message>
    <message>
        <source>Operação não permitida! Carcaça já foi Expedida!</source>
        <translation>Not allowed! The carcass was already shipped.</translation>
    </message>
    <message>
        <source>Operação não permitida! Carcaça já foi Desossada ou Cancelada no Sistema!</source>
        <translation>Not allowed! The carcass was already boned or cancelled.</translation>
    </message>
    <message>
        <source>Deseja inserir esta Anomalia para todos os resgistros selecionados ?</source>
        <translation>Add this anomaly to all selected records?</translation>
    </message>
    <message>
        <source>Deseja Excluir esta Anomalia para todos os resgistros selecionados ?</source>
        <translation>Remove this anomaly from all selected records?</translation>
    </message>
    <message>
        <source>Erro </source>
        <translation>Error </translation>
    </message>
    <message>
        <source>Erro: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>zorla::TBaixaManualCarcaca</name>
    <message>
        <source>Confirma a atualização dos Pesos Resfriados das carcaças selecionadas?</source>
        <translation>Update the chilled weights of the selected carcasses?</translation>
    </message>
    <message>
        <source>É Necessário Informar uma Justificativa!</source>
        <translation>Enter a justification!</translation>
    </message>
    <message>
        <source>É Necessário Informar a Quebra entre os percentuais de 0 a 90!</source>
        <translation>Enter the shrink between 0 and 90 percent!</translation>
    </message>
    <message>
        <source>Erro: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Operação não permitida! Existem registros já baixados selecionados!</source>
        <translation>Not allowed! Some selected records are already written off.</translation>
    </message>
    <message>
        <source>É Necessário Selecionar os Registros para a Baixa!</source>
        <translation>Select the records to write off!</translation>
    </message>
</context>
<context>
    <name>zorla::TCabecalhoFolha</name>
    <message>
        <source>Maturação</source>
        <translation>Maturation</translation>
    </message>
    <message>
        <source>Status Conexão Leitor Código Barra</source>
        <translation>Barcode reader connection status</translation>
    </message>
    <message>
        <source>Status Conexão Leitor PH</source>
        <translation>pH meter connection status</translation>
    </message>
    <message>
        <source>Status Conexão Balança</source>
        <translation>Scale Connection Status</translation>
    </message>
    <message>
        <source>Status Conexão Antena RFID</source>
        <translation>RFID Antenna Connection Status</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Production Line</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Data/Hora Fechamento</source>
        <translation>Closing Date/Time</translation>
    </message>
    <message>
        <source>Sequência Fechamento</source>
        <translation>Closing Sequence</translation>
    </message>
    <message>
        <source>Data/Hora Abertura</source>
        <translation>Opening Date/Time</translation>
    </message>
    <message>
        <source>Sequência Abertura</source>
        <translation>Opening Sequence</translation>
    </message>
    <message>
        <source>Data Início Coleta</source>
        <translation>Collection Start</translation>
    </message>
    <message>
        <source>Data Final Coleta</source>
        <translation>Collection End</translation>
    </message>
    <message>
        <source>Inspetor de Qualidade</source>
        <translation>Quality Inspector</translation>
    </message>
</context>
<context>
    <name>zorla::TCadeiaEvidencia</name>
    <message>
        <source>Entrada %1 (evidência %2) alterada: o conteúdo não confere com o hash gravado.</source>
        <translation>Entry %1 (evidence %2) altered: the content does not match the stored hash.</translation>
    </message>
    <message>
        <source>Entrada %1 removida: a cadeia passa da entrada %2 para a %3.</source>
        <translation>Entry %1 removed: the chain goes from entry %2 to %3.</translation>
    </message>
    <message>
        <source>Entradas %1 a %2 removidas: a cadeia passa da entrada %3 para a %4.</source>
        <translation>Entries %1 to %2 removed: the chain goes from entry %3 to %4.</translation>
    </message>
    <message>
        <source>Entrada %1 (evidência %2) repetida na cadeia.</source>
        <translation>Entry %1 (evidence %2) repeated in the chain.</translation>
    </message>
    <message>
        <source>Entrada %1 (evidência %2) não segue a entrada anterior da cadeia.</source>
        <translation>Entry %1 (evidence %2) does not follow the previous entry of the chain.</translation>
    </message>
    <message>
        <source>íntegra, 1 entrada.</source>
        <translation>intact, 1 entry.</translation>
    </message>
    <message>
        <source>íntegra, %1 entradas.</source>
        <translation>intact, %1 entries.</translation>
    </message>
</context>
<context>
    <name>zorla::TCapturaPesagem</name>
    <message>
        <source>A conexão com o banco de dados caiu durante a confirmação. A pesagem desta carcaça foi gravada.</source>
        <translation>The database connection dropped during the confirmation. This carcass weighing was saved.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a confirmação. A pesagem desta carcaça não foi gravada: leia a etiqueta e pese-a novamente.</source>
        <translation>The database connection dropped during the confirmation. This carcass weighing was NOT saved: read the label and weigh it again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a confirmação e ainda não voltou. Quando ela voltar, a planilha mostrará se a pesagem desta carcaça foi gravada; não a pese de novo antes disso.</source>
        <translation>The database connection dropped during the confirmation and is not back yet. When it is back, the sheet will show whether this carcass weighing was saved; do not weigh it again before that.</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Aguardando Pesagem Carcaça...</source>
        <translation>Waiting for carcass weight...</translation>
    </message>
    <message>
        <source>É Necessário Abrir a Pesagem! </source>
        <translation>Open the weighing first! </translation>
    </message>
    <message>
        <source>Carcaça já Pesada!</source>
        <translation>Carcass already weighed!</translation>
    </message>
    <message>
        <source>Registro Abate não localizado para Câmara e Data Abate selecionado!!!</source>
        <translation>Slaughter record not found for the chosen chamber and slaughter date!</translation>
    </message>
    <message>
        <source>É Necessário Informar o Peso!</source>
        <translation>Weight missing!</translation>
    </message>
    <message>
        <source>Carcaça já Pesada, É necessário Fazer o estorno da Mesma!</source>
        <translation>Carcass already weighed! Reverse its weighing first.</translation>
    </message>
    <message>
        <source>Aguardando Leitura da Carcaça...</source>
        <translation>Waiting for carcass scan...</translation>
    </message>
    <message>
        <source>Erro ao Executar a pesagem : </source>
        <translation>Weighing error: </translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error in the weighing routine. Error:</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Open Weighing</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-&amp;Close Weighing</translation>
    </message>
    <message>
        <source>Tara inválida! Informe a tara em kg no campo Tara &lt;F8&gt;.</source>
        <translation>Invalid tare! Enter the tare in kg in the Tare &lt;F8&gt; field.</translation>
    </message>
    <message>
        <source>Leia o código da carcaça antes de medir o pH!</source>
        <translation>Read the carcass code before measuring the pH!</translation>
    </message>
    <message>
        <source>Leitura de pH não aplicada: meça a banda novamente.</source>
        <translation>pH reading not applied: measure the half again.</translation>
    </message>
</context>
<context>
    <name>zorla::TCodigoBarrasCarcaca</name>
    <message>
        <source>Código de Barras inválido! </source>
        <translation>Invalid barcode! </translation>
    </message>
    <message>
        <source>O Código de Barras deve ter 16 posições! </source>
        <translation>The barcode must have 16 positions! </translation>
    </message>
    <message>
        <source>Código de Barras com Origem (%1) Inválida!</source>
        <translation>Barcode with invalid origin (%1)!</translation>
    </message>
    <message>
        <source>Código de Barras com Banda (%1) Inválida!</source>
        <translation>Barcode with invalid half (%1)!</translation>
    </message>
</context>
<context>
    <name>zorla::TConferenciaParBandas</name>
    <message>
        <source>peso %1 kg x %2 kg (diferença de %3%, limite %4%)</source>
        <translation>weight %1 kg x %2 kg (difference %3%, limit %4%)</translation>
    </message>
    <message>
        <source>pH %1 x %2 (diferença de %3, limite %4)</source>
        <translation>pH %1 x %2 (difference %3, limit %4)</translation>
    </message>
    <message>
        <source>Bandas %1 e %2: %3.</source>
        <translation>Halves %1 and %2: %3.</translation>
    </message>
    <message>
        <source>Verifique o par de bandas! </source>
        <translation>Check the pair of halves! </translation>
    </message>
</context>
<context>
    <name>zorla::TDispositivosPesagem</name>
    <message>
        <source>É Necessário configurar a balança nos parâmetros do Terminal!</source>
        <translation>Set up the scale in the station parameters!</translation>
    </message>
    <message>
        <source>%1 sem comunicação (%2)! A estação volta a ler sozinha quando o dispositivo responder.</source>
        <translation>%1 not communicating (%2)! The station reads again by itself once the device answers.</translation>
    </message>
    <message>
        <source>%1 comunicando novamente (%2).</source>
        <translation>%1 communicating again (%2).</translation>
    </message>
    <message>
        <source>Leitor de Código de Barras</source>
        <translation>Barcode Reader</translation>
    </message>
    <message>
        <source>Leitor de PH</source>
        <translation>pH Reader</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Antena RFID</source>
        <translation>RFID Antenna</translation>
    </message>
</context>
<context>
    <name>zorla::TEstornoPesagem</name>
    <message>
        <source>Código de Etiqueta inválido! A etiqueta deve ter 16 posições (informadas %1).</source>
        <translation>Invalid label code! The label must have 16 positions (%1 entered).</translation>
    </message>
    <message>
        <source>Código de Etiqueta inválido! As posições 2 a 14 devem ser o número do abate (%1).</source>
        <translation>Invalid label code! Positions 2 to 14 must be the slaughter number (%1).</translation>
    </message>
    <message>
        <source>Código de Etiqueta inválido! A posição 15 deve ser a banda (%1).</source>
        <translation>Invalid label code! Position 15 must be the half (%1).</translation>
    </message>
    <message>
        <source>Etiqueta gerada pela Expedição. Efetue o estorno pela Expedição!!</source>
        <translation>Label made by Shipping. Reverse it in Shipping!</translation>
    </message>
    <message>
        <source>Etiqueta gerada pela Recepção Produto. Efetue o estorno pela Recepção!!</source>
        <translation>Label made by Product Receiving. Reverse it in Receiving!</translation>
    </message>
    <message>
        <source>Etiqueta gerada na Gancheira. Efetue o estorno na Tela de Pesagem Gancheira!</source>
        <translation>Label made on the Hook Rail. Reverse it on the hook rail weighing screen!</translation>
    </message>
    <message>
        <source>Não é possível fazer o estorno, pois a etiqueta já foi lida na Desossa!</source>
        <translation>Cannot reverse: the label was already read in Boning!</translation>
    </message>
    <message>
        <source>Esta etiqueta está cancelada no sistema!</source>
        <translation>This label is cancelled in the system!</translation>
    </message>
    <message>
        <source>Não é possível estornar! Etiqueta não foi produzida na OP %1, pertence a OP %2 do dia %3</source>
        <translation>Cannot reverse! The label was not made on PO %1, it belongs to PO %2 of %3</translation>
    </message>
    <message>
        <source>A pesagem desta etiqueta foi estornada ou refeita em outra estação! Informe a etiqueta novamente.</source>
        <translation>This label&apos;s weighing was reversed or redone at another station! Enter the label again.</translation>
    </message>
    <message>
        <source>Estorno de Etiqueta realizado com sucesso!</source>
        <translation>Label reversed!</translation>
    </message>
</context>
<context>
    <name>zorla::TEvidenciaPesagem</name>
    <message>
        <source>Pesagem na balança</source>
        <translation>Scale weighing</translation>
    </message>
    <message>
        <source>Baixa manual</source>
        <translation>Manual write-off</translation>
    </message>
    <message>
        <source>Estorno</source>
        <translation>Reversal</translation>
    </message>
    <message>
        <source>Segunda via da etiqueta</source>
        <translation>Label second copy</translation>
    </message>
</context>
<context>
    <name>zorla::TF_ConexaoPerdida</name>
    <message>
        <source>Conexão com o banco de dados</source>
        <translation>Database connection</translation>
    </message>
    <message>
        <source>&amp;Tentar agora</source>
        <translation>&amp;Try now</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados. Nova tentativa em %1 s.</source>
        <translation>No database connection. Next try in %1 s.</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados. Reconectando...</source>
        <translation>No database connection. Reconnecting...</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show the details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query chart</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Data changed. Save the record?</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPH</name>
    <message>
        <source>Digitação de PH</source>
        <translation>pH Entry</translation>
    </message>
    <message>
        <source>&amp;Preencher Planilha</source>
        <translation>&amp;Fill Sheet</translation>
    </message>
    <message>
        <source>Preencher Planilha</source>
        <translation>Fill Sheet</translation>
    </message>
    <message>
        <source>Imprimir Planilha &amp;Coleta</source>
        <translation>Print &amp;Collection Sheet</translation>
    </message>
    <message>
        <source>Imprime Planilha Coleta</source>
        <translation>Print the collection sheet</translation>
    </message>
    <message>
        <source>&amp;Imprimir Planilha Preenchida</source>
        <translation>&amp;Print Filled Sheet</translation>
    </message>
    <message>
        <source>Imprime Planilha Preenchida</source>
        <translation>Print the filled sheet</translation>
    </message>
    <message>
        <source>Linha Produção</source>
        <translation>Production Line</translation>
    </message>
    <message>
        <source>Data do Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Data/Hora</source>
        <translation>Date/Time</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Liberada</source>
        <translation>Released</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Opening</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>A planilha de PH não está disponível nesta instalação.</source>
        <translation>The pH sheet is not available on this installation.</translation>
    </message>
    <message>
        <source>É necessário selecionar o(s) histórico(s) que deseja Imprimir.</source>
        <translation>Select the record(s) you want to print.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalhe</name>
    <message>
        <source>Detalhes da Digitação de PH</source>
        <translation>pH Entry Details</translation>
    </message>
    <message>
        <source>Código Barras</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Start reading weights from the scale</translation>
    </message>
    <message>
        <source>F2-&amp;E&amp;storno</source>
        <translation>F2-&amp;Reverse</translation>
    </message>
    <message>
        <source>Estorna última Pesagem</source>
        <translation>Reverse the last weighing</translation>
    </message>
    <message>
        <source>F3-2a &amp;Via Etq. Garrão</source>
        <translation>F3-&amp;Copy Hock Label</translation>
    </message>
    <message>
        <source>Imprime Segunda Via Etiqueta Garrão</source>
        <translation>Print a second copy of the hock label</translation>
    </message>
    <message>
        <source>F4-Baixar &amp;Carcaça</source>
        <translation>F4-Write off &amp;Carcass</translation>
    </message>
    <message>
        <source>Baixar Carcaças</source>
        <translation>Write off carcasses</translation>
    </message>
    <message>
        <source>F6-Balança</source>
        <translation>F6-Scale</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>F7-Antena RFID</source>
        <translation>F7-RFID Antenna</translation>
    </message>
    <message>
        <source>Antena RFID</source>
        <translation>RFID Antenna</translation>
    </message>
    <message>
        <source>F9-Evidência</source>
        <translation>F9-Evidence</translation>
    </message>
    <message>
        <source>Evidência da pesagem da banda atual</source>
        <translation>Evidence of the current half weighing</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Automatic Weighing</translation>
    </message>
    <message>
        <source>&lt;F5&gt; - &amp;Confirma</source>
        <translation>&lt;F5&gt; - &amp;Confirm</translation>
    </message>
    <message>
        <source>Linha Produção Tendal:</source>
        <translation>Rail Production Line:</translation>
    </message>
    <message>
        <source>O.P.</source>
        <translation>P.O.</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tare &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>É Necessário Abrir a Pesagem!</source>
        <translation>Open the weighing first!</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Funcionario</source>
        <translation>Employee</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheAntenaRFID</name>
    <message>
        <source>Antena</source>
        <translation>Antenna</translation>
    </message>
    <message>
        <source>Configuração Antena RFID </source>
        <translation>RFID Antenna Settings </translation>
    </message>
    <message>
        <source>É Necessário Abrir a Pesagem!</source>
        <translation>Open the weighing first!</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheBaixaManual</name>
    <message>
        <source>Baixa de Carcaça Manual</source>
        <translation>Manual Carcass Write-off</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirmar</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>% Quebra</source>
        <translation>% Shrink</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Usuário sem permissão para esta operação!</source>
        <translation>User not allowed to do this!</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheBalanca</name>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Configuração Balança</source>
        <translation>Scale Settings</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheEstorno</name>
    <message>
        <source>Estorno Pesagem</source>
        <translation>Reverse Weighing</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Con&amp;figurar</source>
        <translation>&lt;F8&gt; &amp;Settings</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Última Pesagem</source>
        <translation>&lt;F2&gt; Last Weighing</translation>
    </message>
    <message>
        <source>&lt;F3&gt; Etiqueta</source>
        <translation>&lt;F3&gt; Label</translation>
    </message>
    <message>
        <source>Pesquisar Etiqueta</source>
        <translation>Search Label</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Label Details</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente!</source>
        <translation>Label number does not exist!</translation>
    </message>
    <message>
        <source>Confirma o estorno da Última Pesagem?</source>
        <translation>Reverse the last weighing?</translation>
    </message>
    <message>
        <source>Confirma o estorno da Etiqueta Informada?</source>
        <translation>Reverse the entered label?</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheRFID</name>
    <message>
        <source>Digitacao PH Detalhe RFID</source>
        <translation>pH Entry RFID Detail</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>RFID %1 não relacionado a nenhuma carcaça!</source>
        <translation>RFID %1 is linked to no carcass!</translation>
    </message>
    <message>
        <source>Efetue o relacionamento digitando ou lendo o código de barras da carcaça!</source>
        <translation>Link it by typing or scanning the carcass barcode!</translation>
    </message>
    <message>
        <source>Código Barra Carcaça</source>
        <translation>Carcass Barcode</translation>
    </message>
    <message>
        <source>Carcaça</source>
        <translation>Carcass</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Sequência Abate</source>
        <translation>Slaughter Sequence</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Banda</source>
        <translation>Half</translation>
    </message>
    <message>
        <source>Registro Abate não localizado!</source>
        <translation>Slaughter record not found!</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHPlanilhaPreenchida</name>
    <message>
        <source>Imprimir Planilha Coleta/Preenchida</source>
        <translation>Print Collection/Filled Sheet</translation>
    </message>
    <message>
        <source>Checagem do PH das Carcaças PSO/PHS</source>
        <translation>Carcass pH Check PSO/PHS</translation>
    </message>
    <message>
        <source>Imprime Frequência e Padrão</source>
        <translation>Print Frequency and Standard</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Ordenar por </source>
        <translation>Sort by </translation>
    </message>
    <message>
        <source>Lote/Seq./Banda</source>
        <translation>Lot/Seq./Half</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>zorla::TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Create a new record</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Edit the current record</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Delete the current record</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filter the data</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Print the checking report</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listing </translation>
    </message>
</context>
<context>
    <name>zorla::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>zorla::TF_EvidenciaPesagem</name>
    <message>
        <source>Evidência da Pesagem</source>
        <translation>Weighing Evidence</translation>
    </message>
    <message>
        <source>Banda %1</source>
        <translation>Half %1</translation>
    </message>
    <message>
        <source>Estação</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Seq.</source>
        <translation>Seq.</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Data/Hora</source>
        <translation>Date/Time</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Estorna</source>
        <translation>Reverses</translation>
    </message>
    <message>
        <source>Hash</source>
        <translation>Hash</translation>
    </message>
    <message>
        <source>Últimos quadros da balança antes da confirmação</source>
        <translation>Last scale frames before the confirmation</translation>
    </message>
    <message>
        <source>Chegada</source>
        <translation>Arrival</translation>
    </message>
    <message>
        <source>Peso lido</source>
        <translation>Weight read</translation>
    </message>
    <message>
        <source>Estável</source>
        <translation>Stable</translation>
    </message>
    <message>
        <source>Texto recebido</source>
        <translation>Text received</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Cadeia da estação %1: %2</source>
        <translation>Chain of station %1: %2</translation>
    </message>
    <message>
        <source>Nenhuma evidência de pesagem para esta banda.</source>
        <translation>No weighing evidence for this half.</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Escolha uma banda para ver a evidência da pesagem.</source>
        <translation>Choose a half to see its weighing evidence.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <source>Inserir</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>zorla::TF_FiltroGlobal2Sql</name>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the selection criteria!</translation>
    </message>
    <message>
        <source>Data Inválida!
<byte value="xd"/>Formato válido : DD/MM/AAAA</source>
        <translation>Invalid date!
<byte value="xd"/>Valid format : DD/MM/YYYY</translation>
    </message>
    <message>
        <source>CONTENDO</source>
        <translation>CONTAINS</translation>
    </message>
    <message>
        <source>DENTRO</source>
        <translation>IN</translation>
    </message>
    <message>
        <source>DIFERENTE</source>
        <translation>DIFFERENT</translation>
    </message>
    <message>
        <source>ENTRE</source>
        <translation>BETWEEN</translation>
    </message>
    <message>
        <source>FINALIZADO</source>
        <translation>ENDS WITH</translation>
    </message>
    <message>
        <source>IGUAL</source>
        <translation>EQUAL</translation>
    </message>
    <message>
        <source>INICIADO</source>
        <translation>STARTS WITH</translation>
    </message>
    <message>
        <source>MAIOR</source>
        <translation>GREATER</translation>
    </message>
    <message>
        <source>MAIOR IGUAL</source>
        <translation>GREATER OR EQUAL</translation>
    </message>
    <message>
        <source>MENOR</source>
        <translation>LESS</translation>
    </message>
    <message>
        <source>MENOR IGUAL</source>
        <translation>LESS OR EQUAL</translation>
    </message>
    <message>
        <source>NULO</source>
        <translation>NULL</translation>
    </message>
    <message>
        <source>E</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>OR</translation>
    </message>
</context>
<context>
    <name>zorla::TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>zorla::TF_MensagemEtiqueta</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Traseiro</source>
        <translation>Hindquarter</translation>
    </message>
    <message>
        <source>Dianteiro</source>
        <translation>Forequarter</translation>
    </message>
    <message>
        <source>Ponta De Agulha</source>
        <translation>Short Plate</translation>
    </message>
    <message>
        <source>Peças:</source>
        <translation>Pieces:</translation>
    </message>
    <message>
        <source>Bandas:</source>
        <translation>Halves:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Visualizar</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>Mostra a etiqueta como será impressa (F9)</source>
        <translation>Shows the label as it will print (F9)</translation>
    </message>
    <message>
        <source>..::Informação::..</source>
        <translation>..::Information::..</translation>
    </message>
    <message>
        <source>É necessário informar uma das peças para realizar a impressão!</source>
        <translation>Choose one of the pieces to print!</translation>
    </message>
    <message>
        <source>É necessário informar uma das bandas para realizar a impressão!</source>
        <translation>Choose one of the halves to print!</translation>
    </message>
</context>
<context>
    <name>zorla::TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal</name>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Search the text anywhere in the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Search the text at the start of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Search the text at the end of the field</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Error in the filter!</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose a status, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobalSql</name>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaMultiplaSelecao</name>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Registros: %1</source>
        <translation>Records: %1</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PreviaEtiqueta</name>
    <message>
        <source>Visualizar Etiqueta</source>
        <translation>Label Preview</translation>
    </message>
    <message>
        <source>&amp;Anterior</source>
        <translation>&amp;Previous</translation>
    </message>
    <message>
        <source>&amp;Próxima</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Número da caixa: em branco na prévia; a impressão usa o próximo número, que a prévia não reserva.</source>
        <translation>Box number: blank in the preview; printing uses the next number, which the preview does not reserve.</translation>
    </message>
    <message>
        <source>Nenhuma etiqueta para as peças e bandas escolhidas: nada será impresso.</source>
        <translation>No label for the chosen pieces and halves: nothing will print.</translation>
    </message>
    <message>
        <source>A resolução da impressora da estação (%1) não é 1, 2 nem 3: nada será impresso.</source>
        <translation>The station printer&apos;s resolution (%1) is not 1, 2 or 3: nothing will print.</translation>
    </message>
    <message>
        <source>Sem etiqueta</source>
        <translation>No label</translation>
    </message>
    <message>
        <source>Etiqueta %1 de %2</source>
        <translation>Label %1 of %2</translation>
    </message>
    <message>
        <source>Tamanho: %1 x %2 mm (%3 x %4 pontos, %5 dpi)</source>
        <translation>Size: %1 x %2 mm (%3 x %4 dots, %5 dpi)</translation>
    </message>
    <message>
        <source>Quantidade: %1 (%2 cópia(s) x ^PQ %3)</source>
        <translation>Quantity: %1 (%2 copy(ies) x ^PQ %3)</translation>
    </message>
    <message>
        <source>%1 (linha %2, coluna %3)</source>
        <translation>%1 (line %2, column %3)</translation>
    </message>
    <message>
        <source>Comandos não desenhados: %1</source>
        <translation>Commands not drawn: %1</translation>
    </message>
    <message>
        <source>Campos recusados pela impressora: %1</source>
        <translation>Fields the printer refuses: %1</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Gerando o relatório...</source>
        <translation>Building the report...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Nenhuma página</source>
        <translation>No pages</translation>
    </message>
    <message>
        <source>Imprimindo...</source>
        <translation>Printing...</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Show the report on screen</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. <byte value="xd"/>
Deseja sobrescrever o arquivo existente?</source>
        <translation>The file given already exists. <byte value="xd"/>
Overwrite it?</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Could not save the file %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>Could not save the file %1.</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Report exported</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>Error creating the file! Check that Office or OpenOffice is installed.</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Process Finished ::.</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>Export finished! <byte value="xd"/>
Open the spreadsheet?</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>Could not start Microsoft Excel or OpenOffice.<byte value="xd"/>
Check that one of them is installed!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Inconsistencies Report</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>Nenhuma impressora padrão instalada.</source>
        <translation>No default printer installed.</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório.</source>
        <translation>The report could not be printed.</translation>
    </message>
    <message>
        <source>Total:%1</source>
        <translation>Total:%1</translation>
    </message>
</context>
<context>
    <name>zorla::TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No path given to save the file. Please check!</translation>
    </message>
    <message>
        <source>Não há relatório para exportar.</source>
        <translation>There is no report to export.</translation>
    </message>
    <message>
        <source>Não há dados para exportar.</source>
        <translation>There is no data to export.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Relatorio_Default5</name>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>zorla::TF_VerificaSenha</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Type the user name and password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>Password and user do not match!</translation>
    </message>
</context>
<context>
    <name>zorla::TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>zorla::TGeraEtiquetaTesteira</name>
    <message>
        <source>Etiquetas : 1 de %1</source>
        <translation>Labels : 1 of %1</translation>
    </message>
    <message>
        <source>Etiquetas Impressas: %1 de %2</source>
        <translation>Labels printed: %1 of %2</translation>
    </message>
    <message>
        <source>Problemas com a impressão da Etiqueta Pallet!</source>
        <translation>Problems printing the pallet label!</translation>
    </message>
</context>
<context>
    <name>zorla::TGrupoAnomalias</name>
    <message>
        <source>Desclassificação</source>
        <translation>Disqualification</translation>
    </message>
    <message>
        <source>Ponto </source>
        <translation>Point </translation>
    </message>
    <message>
        <source>Motivo Desclassificação</source>
        <translation>Disqualification Reason</translation>
    </message>
    <message>
        <source>Resultado Desclassificação</source>
        <translation>Disqualification Result</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>PH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>Incluir Anomalia</source>
        <translation>Add Anomaly</translation>
    </message>
    <message>
        <source>Excluir Anomalia</source>
        <translation>Remove Anomaly</translation>
    </message>
</context>
<context>
    <name>zorla::TGrupoItens</name>
    <message>
        <source>Itens</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>Lote/Sequência/Banda</source>
        <translation>Lot/Sequence/Half</translation>
    </message>
    <message>
        <source>Nº D.I.A.</source>
        <translation>D.I.A. No.</translation>
    </message>
    <message>
        <source>pH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Peso Resfriado</source>
        <translation>Chilled Weight</translation>
    </message>
    <message>
        <source>Conferir</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
</context>
<context>
    <name>zorla::TIdentificacaoRfid</name>
    <message>
        <source>O semáforo parou de responder e foi desligado nesta planilha.</source>
        <translation>The signal light stopped answering and was switched off on this sheet.</translation>
    </message>
</context>
<context>
    <name>zorla::TItensDigitacaoPH</name>
    <message>
        <source>Operação não permitida! Carcaça já foi Expedida!</source>
        <translation>Not allowed! The carcass was already shipped.</translation>
    </message>
    <message>
        <source>Operação não permitida! Carcaça já foi Desossada ou Cancelada no Sistema!</source>
        <translation>Not allowed! The carcass was already boned or cancelled.</translation>
    </message>
</context>
<context>
    <name>zorla::TLampada</name>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativo</source>
        <translation>Inactive</translation>
    </message>
</context>
<context>
    <name>zorla::TLinhasTendal</name>
    <message>
        <source>Não é possível iniciar/estornar a pesagem! 
Não existe Ordem de Produção Tendal ativa  para a empresa %1 !</source>
        <translation>Cannot start or reverse the weighing!
No active rail production order for company %1.</translation>
    </message>
</context>
<context>
    <name>zorla::TListaAberturaCamara</name>
    <message>
        <source>Não é possível alterar o indicativo de Maturação da Câmara, pois já existem carcaças expedidas!</source>
        <translation>The chamber&apos;s maturation cannot be changed: carcasses have already been shipped!</translation>
    </message>
    <message>
        <source>Não é possível alterar o indicativo de Maturação da Câmara, pois já existem carcaças desossadas!</source>
        <translation>The chamber&apos;s maturation cannot be changed: carcasses have already been deboned!</translation>
    </message>
    <message>
        <source>Atenção não foi possivel desfazer a liberação da Câmara, pois já existe carcaças endereçadas com data posterior!</source>
        <translation>The chamber&apos;s release cannot be undone: carcasses with a later date are already stored in it!</translation>
    </message>
</context>
<context>
    <name>zorla::TPainelPeso</name>
    <message>
        <source>Bruto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Liquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Weighing Off</translation>
    </message>
</context>
<context>
    <name>zorla::TParametrosEtiquetaList</name>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Label layout (%1) not found. Please check.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The SQL command field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <source>O campo Código ZPL %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.</source>
        <translation>ZPL code field %1 of label layout (%2) is empty. Please check.</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parameter (%1) in the SQL of label layout (%2) is not known to the print routine</translation>
    </message>
    <message>
        <source>O parâmetro [%1] não foi declarado na lista de parâmetros. Por favor verifique.</source>
        <translation>Parameter [%1] was not declared in the parameter list. Please check.</translation>
    </message>
    <message>
        <source>Tipo de dados %1 desconhecido.</source>
        <translation>Unknown data type %1.</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Warning: problems with parameter %1, value %2, data type %3</translation>
    </message>
</context>
<context>
    <name>zorla::TSegundaViaCarcaca</name>
    <message>
        <source>Selecione a porta da Impressora</source>
        <translation>Select the printer port</translation>
    </message>
    <message>
        <source>Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de funcionário!</source>
        <translation>User not allowed to print a label second copy! Check the permissions in the employee record!</translation>
    </message>
    <message>
        <source>Erro na Impressão da Etiqueta!</source>
        <translation>Error printing the label!</translation>
    </message>
    <message>
        <source>Etiqueta Gerada com Sucesso!</source>
        <translation>Label printed!</translation>
    </message>
    <message>
        <source>É Necessário Selecionar uma etiqueta para a Impressão da Segunda Via!</source>
        <translation>Select a label to print its second copy!</translation>
    </message>
</context>
<context>
    <name>zorla::TVinculoTagRfid</name>
    <message>
        <source>RFID não relacionado! Carcaça lida já foi quarteada!</source>
        <translation>RFID not linked! The scanned carcass was already quartered!</translation>
    </message>
</context>
<context>
    <name>zorla::ValidacaoEtiqueta</name>
    <message>
        <source>Rastreabilidade Ativada para esta OP!

Quantidade de Peças informada (%1) ultrapassou a quantidade restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!</source>
        <translation>Traceability on for this PO!

The pieces entered (%1) exceed the remaining possible quantity (%2) for the raw material that entered production!</translation>
    </message>
    <message>
        <source>É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! Linha código =&gt; %1</source>
        <translation>Set the factory code in the production line record! Line code =&gt; %1</translation>
    </message>
    <message>
        <source>Ordem de Produção não informada!
É necessário Informar!</source>
        <translation>Production order not entered!
Enter it!</translation>
    </message>
    <message>
        <source>Informe o Lote!</source>
        <translation>Enter the lot!</translation>
    </message>
    <message>
        <source>Informe o Produto!</source>
        <translation>Enter the product!</translation>
    </message>
    <message>
        <source>Informe a Quantidade de Peças!</source>
        <translation>Enter the number of pieces!</translation>
    </message>
    <message>
        <source>Tara inválida, não pode ser negativa!</source>
        <translation>Invalid tare, it cannot be negative!</translation>
    </message>
    <message>
        <source>Peso inválido!
Peso 0(zerado)!</source>
        <translation>Invalid weight!
Weight 0 (zero)!</translation>
    </message>
    <message>
        <source>Quantidade inferior à quantidade mínima exigida para cada caixa!
( Mínimo: %1 )</source>
        <translation>Quantity below the minimum per box!
( Minimum: %1 )</translation>
    </message>
    <message>
        <source>Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: %1 )</source>
        <translation>Quantity above the maximum per box! ( Maximum: %1 )</translation>
    </message>
    <message>
        <source>Idioma não cadastrado para o produto selecionado!</source>
        <translation>Language not registered for the selected product!</translation>
    </message>
    <message>
        <source>Peso inválido!
Deve estar entre %1 e %2</source>
        <translation>Invalid weight!
It must be between %1 and %2</translation>
    </message>
    <message>
        <source>Item em Pausa!</source>
        <translation>Item paused!</translation>
    </message>
    <message>
        <source>Item já concluído!</source>
        <translation>Item already finished!</translation>
    </message>
    <message>
        <source>Operação não permitida! Já existe lançamento de produção manual para este produto %1 e OP %2 !</source>
        <translation>Not allowed! A manual production entry already exists for product %1 and PO %2!</translation>
    </message>
    <message>
        <source>Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!</source>
        <translation>The raw material return weight exceeds the item planned on the PO!</translation>
    </message>
    <message>
        <source>Data de Produção(%1) inválida!!
A maior data possível setada nos parâmetros de Materiais (parâmetro &quot;Dias Futuro Estoque&quot;) é %2.
Altere o parâmetro ou modifique a data de produção na Ordem de Produção.</source>
        <translation>Invalid production date (%1)!
The latest date the Materials parameters allow (parameter &quot;Dias Futuro Estoque&quot;) is %2.
Change the parameter or the production date on the production order.</translation>
    </message>
    <message>
        <source>Data de Validade(%1) inválida!!</source>
        <translation>Invalid expiry date (%1)!</translation>
    </message>
    <message>
        <source>Ordem de Produção não Iniciada pelo Controle de Produção!</source>
        <translation>Production order not started by Production Control!</translation>
    </message>
    <message>
        <source>Rendimento ativado!!!
Produto %1 não possui &quot;parâmetro de rendimento&quot; cadastrado.
Processo abortado!</source>
        <translation>Yield on!
Product %1 has no &quot;yield parameter&quot; registered.
Process aborted!</translation>
    </message>
    <message>
        <source>Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: %1 Kg, Quantidade Produzida %2 Kg. Ordem de Recebimento %3 de %4 ID. Rastreio: %5</source>
        <translation>Warning! Not enough balance to produce! Received: %1 Kg, produced %2 Kg. Receiving order %3 of %4 Trace ID: %5</translation>
    </message>
    <message>
        <source>Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é necessário que exista ao menos %1Kg lançados na Entrada da Produção !</source>
        <translation>Warning! No balance for the stock return. This needs at least %1Kg entered in the production input!</translation>
    </message>
</context>
<context>
    <name>zorla::WidgetDialogPresenter</name>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
</context>
</TS>
