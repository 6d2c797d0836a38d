<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>SessaoPerdida</name>
    <message>
        <source>A conexão com o banco de dados caiu e já foi restabelecida. A operação em andamento não foi concluída: repita-a.</source>
        <translation>Se cayó la conexión con la base de datos y ya volvió. La operación en curso no terminó: repítala.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu. A estação tenta reconectar sozinha; aguarde a conexão voltar e repita a operação.</source>
        <translation>Se cayó la conexión con la base de datos. La estación se reconecta sola; espere que vuelva y repita la operación.</translation>
    </message>
</context>
<context>
    <name>zorla::CaixaProducao</name>
    <message>
        <source>Problemas ao gerar Etiqueta Testeira! 
</source>
        <translation>¡Problemas al generar la etiqueta de caja! 
</translation>
    </message>
    <message>
        <source>Formato de número &quot;%1&quot; sem dígitos.</source>
        <translation>Formato de número &quot;%1&quot; sin dígitos.</translation>
    </message>
    <message>
        <source>Código de fábrica &quot;%1&quot; não é um número.</source>
        <translation>El código de fábrica &quot;%1&quot; no es un número.</translation>
    </message>
</context>
<context>
    <name>zorla::Connection</name>
    <message>
        <source>Conexão &quot;%1&quot; não encontrada.</source>
        <translation>Conexión &quot;%1&quot; no encontrada.</translation>
    </message>
    <message>
        <source>Os parâmetros da conexão &quot;%1&quot; só podem ser trocados com ela desconectada.</source>
        <translation>Los parámetros de la conexión &quot;%1&quot; solo se pueden cambiar con ella desconectada.</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados.</source>
        <translation>Sin conexión con la base de datos.</translation>
    </message>
    <message>
        <source>Já existe uma transação em andamento.</source>
        <translation>Ya hay una transacción en curso.</translation>
    </message>
    <message>
        <source>A transação foi desfeita: um comando dentro dela falhou.</source>
        <translation>La transacción fue deshecha: falló un comando dentro de ella.</translation>
    </message>
</context>
<context>
    <name>zorla::DBDateTimeEdit</name>
    <message>
        <source>Limpar</source>
        <translation>Limpiar</translation>
    </message>
    <message>
        <source>Agora</source>
        <translation>Ahora</translation>
    </message>
</context>
<context>
    <name>zorla::DataSet</name>
    <message>
        <source>&apos;%1&apos; não é um valor válido para o campo %2.</source>
        <translation>&apos;%1&apos; no es un valor válido para el campo %2.</translation>
    </message>
    <message>
        <source>O campo %1 não pode ser alterado.</source>
        <translation>El campo %1 no se puede modificar.</translation>
    </message>
    <message>
        <source>O conjunto de dados não está aberto.</source>
        <translation>El conjunto de datos no está abierto.</translation>
    </message>
    <message>
        <source>Campo &quot;%1&quot; não encontrado.</source>
        <translation>Campo &quot;%1&quot; no encontrado.</translation>
    </message>
    <message>
        <source>O campo %1 já existe.</source>
        <translation>El campo %1 ya existe.</translation>
    </message>
    <message>
        <source>Não é possível incluir o campo %1 com alterações pendentes.</source>
        <translation>No se puede agregar el campo %1 con cambios pendientes.</translation>
    </message>
    <message>
        <source>Registro %1 fora do conjunto de dados.</source>
        <translation>Registro %1 fuera del conjunto de datos.</translation>
    </message>
    <message>
        <source>Registro não encontrado.</source>
        <translation>Registro no encontrado.</translation>
    </message>
    <message>
        <source>Localização com %1 campos e %2 valores.</source>
        <translation>Búsqueda con %1 campos y %2 valores.</translation>
    </message>
    <message>
        <source>Não há registro para excluir.</source>
        <translation>No hay registro para eliminar.</translation>
    </message>
    <message>
        <source>Não há comando de gravação para a alteração de registros.</source>
        <translation>No hay comando de grabación para modificar registros.</translation>
    </message>
    <message>
        <source>Não há comando de gravação para a inclusão de registros.</source>
        <translation>No hay comando de grabación para agregar registros.</translation>
    </message>
    <message>
        <source>Não há comando de gravação para a exclusão de registros.</source>
        <translation>No hay comando de grabación para eliminar registros.</translation>
    </message>
    <message>
        <source>O parâmetro %1 do comando de gravação não corresponde a nenhum campo.</source>
        <translation>El parámetro %1 del comando de grabación no corresponde a ningún campo.</translation>
    </message>
    <message>
        <source>O campo %1 é só da tela e não pode ser gravado.</source>
        <translation>El campo %1 es solo de la pantalla y no se puede grabar.</translation>
    </message>
    <message>
        <source>O registro não foi gravado: ele foi alterado ou excluído por outro usuário.</source>
        <translation>El registro no fue grabado: otro usuario lo modificó o eliminó.</translation>
    </message>
</context>
<context>
    <name>zorla::DatabaseRoutines</name>
    <message>
        <source>Nome inválido para o banco de dados: &quot;%1&quot;.</source>
        <translation>Nombre inválido para la base de datos: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>¡La secuencia %1 no existe!</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato inválido!</translation>
    </message>
</context>
<context>
    <name>zorla::DbError</name>
    <message>
        <source>O servidor não respondeu ao comando.</source>
        <translation>El servidor no respondió al comando.</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados.</source>
        <translation>Sin conexión con la base de datos.</translation>
    </message>
</context>
<context>
    <name>zorla::EstadoImpressora</name>
    <message>
        <source>A impressora da porta %1 está sem papel.
Coloque papel na impressora e imprima novamente.</source>
        <translation>La impresora del puerto %1 no tiene papel.
Ponga papel e imprima de nuevo.</translation>
    </message>
    <message>
        <source>A impressora da porta %1 está com a cabeça de impressão aberta.
Feche a cabeça e imprima novamente.</source>
        <translation>La impresora del puerto %1 tiene el cabezal abierto.
Cierre el cabezal e imprima de nuevo.</translation>
    </message>
    <message>
        <source>A impressora da porta %1 está em pausa.
Retire a impressora da pausa e imprima novamente.</source>
        <translation>La impresora del puerto %1 está en pausa.
Quite la pausa e imprima de nuevo.</translation>
    </message>
</context>
<context>
    <name>zorla::EtiquetaCarcaca</name>
    <message>
        <source>É necessário informar o layout e quantidade de etiquetas a ser impressa no programa &quot;Parâmetros Compra de Gado&quot; !</source>
        <translation>¡Informe el layout y la cantidad de etiquetas a imprimir en el programa &quot;Parâmetros Compra de Gado&quot;!</translation>
    </message>
    <message>
        <source>O layout da etiqueta garrão (%1) não é um layout ZPL: não há prévia.</source>
        <translation>El layout de la etiqueta de garrón (%1) no es un layout ZPL: no hay vista previa.</translation>
    </message>
</context>
<context>
    <name>zorla::ExportacaoPlanilha</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No se pudo grabar el archivo %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>No se pudo grabar el archivo %1.</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
</context>
<context>
    <name>zorla::FilaImpressao</name>
    <message>
        <source>A fila de impressão %1 está parada: o relatório ficou aguardando na fila e só será impresso quando a fila for liberada.
Peça ao responsável pela impressora para liberar a fila.</source>
        <translation>La cola de impresión %1 está detenida: el informe quedó esperando y se imprimirá cuando se libere la cola.
Pida al responsable de la impresora que libere la cola.</translation>
    </message>
    <message>
        <source>A fila de impressão %1 está parada: a etiqueta ficou aguardando na fila e só será impressa quando a fila for liberada.
Peça ao responsável pela impressora para liberar a fila.</source>
        <translation>La cola de impresión %1 está detenida: la etiqueta quedó esperando y se imprimirá cuando se libere la cola.
Pida al responsable de la impresora que libere la cola.</translation>
    </message>
</context>
<context>
    <name>zorla::ImpressaoDiretaCarcaca</name>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>¡Problemas al abrir el puerto %1 de la impresora!</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>¡Problemas al enviar datos a la impresora!</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>¡Problemas al cerrar la conexión con la impresora!</translation>
    </message>
</context>
<context>
    <name>zorla::ImpressaoLayout</name>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>¡Verifique que exista el layout informado (%1)!</translation>
    </message>
    <message>
        <source>Não há nome livre para o arquivo de impressão &quot;%1&quot; (a última tentativa com a hora também existe).</source>
        <translation>No hay nombre libre para el archivo de impresión &quot;%1&quot; (el último intento con la hora también existe).</translation>
    </message>
    <message>
        <source>Problemas ao gravar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>¡Problemas al grabar el archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !
%1 - %2!

%3</source>
        <translation>Error al imprimir la etiqueta. ¡Verifique el layout de impresión!
%1 - %2!

%3</translation>
    </message>
</context>
<context>
    <name>zorla::ImpressaoRelatorio</name>
    <message>
        <source>Nenhuma impressora padrão instalada.</source>
        <translation>No hay impresora predeterminada instalada.</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório.</source>
        <translation>No se pudo imprimir el informe.</translation>
    </message>
</context>
<context>
    <name>zorla::LayoutAntigo</name>
    <message>
        <source>Campo &quot;%1&quot; não encontrado no comando SQL da etiqueta.</source>
        <translation>Campo &quot;%1&quot; no encontrado en el comando SQL de la etiqueta.</translation>
    </message>
</context>
<context>
    <name>zorla::ModuleHost</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy distinta de la del computador local.</translation>
    </message>
    <message>
        <source>A tela Digitação de PH não está disponível neste módulo.</source>
        <translation>La pantalla Digitación de pH no está disponible en este módulo.</translation>
    </message>
</context>
<context>
    <name>zorla::PortasEstacao</name>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>El puerto de comunicación configurado &quot;%1&quot; no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.
Entre em contato com o suporte técnico!</source>
        <translation>Dispositivo desconocido.
¡Comuníquese con el soporte técnico!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2
%3</source>
        <translation>No se pudo abrir el puerto de comunicación &quot;%1:%2
%3</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Balanza no encontrada! Verifique que la balanza esté encendida y conectada a la estación de trabajo.</translation>
    </message>
</context>
<context>
    <name>zorla::PreenchimentoZpl</name>
    <message>
        <source>O campo %1 do Layout Etiqueta (%2) está no parâmetro %3 do comando %4, que só aceita %5: o valor &quot;%6&quot; não pode ser impresso. Por favor verifique.</source>
        <translation>El campo %1 del layout de etiqueta (%2) está en el parámetro %3 del comando %4, que solo acepta %5: el valor &quot;%6&quot; no se puede imprimir. Por favor verifique.</translation>
    </message>
    <message>
        <source>um número inteiro</source>
        <translation>un número entero</translation>
    </message>
    <message>
        <source>um número</source>
        <translation>un número</translation>
    </message>
    <message>
        <source>letras e algarismos</source>
        <translation>letras y dígitos</translation>
    </message>
    <message>
        <source>O campo %1 do Layout Etiqueta (%2) está no comando %3, que não aceita valores da consulta: o valor &quot;%4&quot; não pode ser impresso. Por favor verifique.</source>
        <translation>El campo %1 del layout de etiqueta (%2) está en el comando %3, que no acepta valores de la consulta: el valor &quot;%4&quot; no se puede imprimir. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo %1 do Layout Etiqueta (%2) está fora dos dados de um campo, onde um valor não pode ter comandos da impressora nem caracteres de controle: o valor &quot;%3&quot; não pode ser impresso. Por favor verifique.</source>
        <translation>El campo %1 del layout de etiqueta (%2) está fuera de los datos de un campo, donde un valor no puede tener comandos de la impresora ni caracteres de control: el valor &quot;%3&quot; no se puede imprimir. Por favor verifique.</translation>
    </message>
</context>
<context>
    <name>zorla::Query</name>
    <message>
        <source>texto</source>
        <translation>texto</translation>
    </message>
    <message>
        <source>inteiro</source>
        <translation>entero</translation>
    </message>
    <message>
        <source>número</source>
        <translation>número</translation>
    </message>
    <message>
        <source>data</source>
        <translation>fecha</translation>
    </message>
    <message>
        <source>data e hora</source>
        <translation>fecha y hora</translation>
    </message>
    <message>
        <source>Valor &quot;%1&quot; inválido para o parâmetro %2 do tipo %3.</source>
        <translation>Valor &quot;%1&quot; inválido para el parámetro %2 de tipo %3.</translation>
    </message>
    <message>
        <source>Parâmetro &quot;%1&quot; sem valor.</source>
        <translation>Parámetro &quot;%1&quot; sin valor.</translation>
    </message>
    <message>
        <source>Campo &quot;%1&quot; não encontrado.</source>
        <translation>Campo &quot;%1&quot; no encontrado.</translation>
    </message>
    <message>
        <source>Não há registro corrente.</source>
        <translation>No hay registro actual.</translation>
    </message>
</context>
<context>
    <name>zorla::RelatorioChecagemPH</name>
    <message>
        <source>Número de Carcaças Aprovadas:</source>
        <translation>Número de Canales Aprobadas:</translation>
    </message>
    <message>
        <source>Número de Carcaças Reprovadas:</source>
        <translation>Número de Canales Rechazadas:</translation>
    </message>
    <message>
        <source>Número de Carcaças Abate Sanitário:</source>
        <translation>Número de Canales Faena Sanitaria:</translation>
    </message>
    <message>
        <source>Checagem do PH das Carcaças - PSO/PHS</source>
        <translation>Control del pH de las Canales - PSO/PHS</translation>
    </message>
    <message>
        <source>Destino: </source>
        <translation>Destino: </translation>
    </message>
    <message>
        <source>Destino: Outras Listas e MI</source>
        <translation>Destino: Otras Listas y MI</translation>
    </message>
    <message>
        <source>Checagem do PH das Carcaças</source>
        <translation>Control del pH de las Canales</translation>
    </message>
    <message>
        <source>Setor: Quarteio</source>
        <translation>Sector: Cuarteo</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Número de Carcaças na Câmara:</source>
        <translation>Número de Canales en la Cámara:</translation>
    </message>
    <message>
        <source>Data/Hora/Fechamento:</source>
        <translation>Fecha/Hora/Cierre:</translation>
    </message>
    <message>
        <source>Data/Hora/Abertura:</source>
        <translation>Fecha/Hora/Apertura:</translation>
    </message>
    <message>
        <source>Identificação dos Lotes:</source>
        <translation>Identificación de los Lotes:</translation>
    </message>
    <message>
        <source>Data Abate:</source>
        <translation>Fecha Faena:</translation>
    </message>
    <message>
        <source>Frequência: Avaliar 100% das peças após abertura da câmara e antes do corte.</source>
        <translation>Frecuencia: Evaluar el 100% de las piezas tras la apertura de la cámara y antes del corte.</translation>
    </message>
    <message>
        <source>Padrão: 5,4 - 5,9 (exportação com maturação sanitária). Até 6,4 (exportação para países sem exigência específica para faixa de PH e Mercado Interno)</source>
        <translation>Estándar: 5,4 - 5,9 (exportación con maduración sanitaria). Hasta 6,4 (exportación a países sin exigencia específica de rango de pH y Mercado Interno)</translation>
    </message>
    <message>
        <source>Inspetor de Qualidade</source>
        <translation>Inspector de Calidad</translation>
    </message>
    <message>
        <source>Garantia da Qualidade</source>
        <translation>Aseguramiento de la Calidad</translation>
    </message>
    <message>
        <source>Nro da</source>
        <translation>Nro. de</translation>
    </message>
    <message>
        <source>Carcaça</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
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
        <translation>Mapa de Registro de pH en Media Canal</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Linha Produção:</source>
        <translation>Línea Producción:</translation>
    </message>
    <message>
        <source>Data Abate:</source>
        <translation>Fecha Faena:</translation>
    </message>
    <message>
        <source>Câmara:</source>
        <translation>Cámara:</translation>
    </message>
    <message>
        <source>Data/Hora/Abertura:</source>
        <translation>Fecha/Hora/Apertura:</translation>
    </message>
    <message>
        <source>Sequência Abertura:</source>
        <translation>Secuencia Apertura:</translation>
    </message>
    <message>
        <source>TOTAL DE CARCAÇAS:</source>
        <translation>TOTAL DE CANALES:</translation>
    </message>
    <message>
        <source>TOTAL NA CÂMARA:</source>
        <translation>TOTAL EN LA CÁMARA:</translation>
    </message>
    <message>
        <source>PROCEDIMENTO/FREQUÊNCIA:</source>
        <translation>PROCEDIMIENTO/FRECUENCIA:</translation>
    </message>
    <message>
        <source>Inspetor de Qualidade</source>
        <translation>Inspector de Calidad</translation>
    </message>
    <message>
        <source>Supervisor de Qualidade</source>
        <translation>Supervisor de Calidad</translation>
    </message>
    <message>
        <source>Garantia de Qualidade</source>
        <translation>Aseguramiento de Calidad</translation>
    </message>
    <message>
        <source>Lote/Seq./</source>
        <translation>Lote/Sec./</translation>
    </message>
    <message>
        <source>Banda/</source>
        <translation>Media/</translation>
    </message>
    <message>
        <source>Nrº. D.I.A.</source>
        <translation>Nº D.I.A.</translation>
    </message>
    <message>
        <source>pH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>zorla::RelatorioPlanilhaPH</name>
    <message>
        <source>Usuário: </source>
        <translation>Usuario: </translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Serviço de Inspeção Federal - SIF %1</source>
        <translation>Servicio de Inspección Federal - SIF %1</translation>
    </message>
    <message>
        <source>Abate Sanitário</source>
        <translation>Faena Sanitaria</translation>
    </message>
</context>
<context>
    <name>zorla::RenderizadorZpl</name>
    <message>
        <source>^A@ linha %1: a fonte %2 da impressora é desenhada com a fonte condensada da prévia</source>
        <translation>^A@ línea %1: la fuente %2 de la impresora se dibuja con la fuente condensada de la vista previa</translation>
    </message>
    <message>
        <source>%1 linha %2: %3</source>
        <translation>%1 línea %2: %3</translation>
    </message>
    <message>
        <source>subconjunto C aceita só pares de dígitos</source>
        <translation>el subconjunto C acepta solo pares de dígitos</translation>
    </message>
    <message>
        <source>EAN-13 aceita só dígitos</source>
        <translation>EAN-13 acepta solo dígitos</translation>
    </message>
    <message>
        <source>dados do QR sem nível de correção e modo (&quot;QA,&quot;)</source>
        <translation>datos del QR sin nivel de corrección y modo (&quot;QA,&quot;)</translation>
    </message>
    <message>
        <source>nível de correção %1</source>
        <translation>nivel de corrección %1</translation>
    </message>
    <message>
        <source>modo manual do QR sem N, A ou B</source>
        <translation>modo manual del QR sin N, A o B</translation>
    </message>
    <message>
        <source>modo de entrada %1</source>
        <translation>modo de entrada %1</translation>
    </message>
    <message>
        <source>Etiqueta de %1 x %2 pontos, maior que qualquer etiqueta real: a prévia mostra só os primeiros %3 x %4 pontos</source>
        <translation>Etiqueta de %1 x %2 puntos, mayor que cualquier etiqueta real: la vista previa muestra solo los primeros %3 x %4 puntos</translation>
    </message>
</context>
<context>
    <name>zorla::SaidaImpressora</name>
    <message>
        <source>A impressora da porta %1 não recebeu a etiqueta em %2 segundos: a etiqueta não foi impressa.
Verifique se a impressora está ligada, com papel e fora de pausa, e imprima novamente.</source>
        <translation>La impresora del puerto %1 no recibió la etiqueta en %2 segundos: la etiqueta no se imprimió.
Verifique que la impresora esté encendida, con papel y sin pausa, e imprima de nuevo.</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>¡Problemas al abrir el puerto %1 de la impresora!</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>¡Problemas al enviar datos a la impresora!</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>¡Problemas al cerrar la conexión con la impresora!</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>¡Problemas al abrir la conexión con el puerto %1 de la impresora!</translation>
    </message>
    <message>
        <source>

Código Técnico do Erro =&gt; %1</source>
        <translation>

Código técnico del error =&gt; %1</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão &quot;%1&quot;!</source>
        <translation>¡Problemas al leer el archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>¡Problemas al acceder al archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Impressora Padrão não localizada !
Caso não exista impressora Padrão Instale uma ou use impressão diretamente para porta da Impressora selecionando por exemplo a porta &quot;LPT1&quot;!</source>
        <translation>¡Impresora predeterminada no encontrada!
Si no hay impresora predeterminada, instale una o imprima directamente en el puerto de la impresora, eligiendo por ejemplo el puerto &quot;LPT1&quot;.</translation>
    </message>
    <message>
        <source>Problemas ao adicionar a impressão na fila de Impressão!</source>
        <translation>¡Problemas al agregar la impresión a la cola de impresión!</translation>
    </message>
    <message>
        <source>Problemas ao transferir dados da impressão para fila de Impressão!</source>
        <translation>¡Problemas al transferir los datos de la impresión a la cola de impresión!</translation>
    </message>
    <message>
        <source>Problemas ao escalonar impressão na fila de Impressão!</source>
        <translation>¡Problemas al programar la impresión en la cola de impresión!</translation>
    </message>
</context>
<context>
    <name>zorla::TAnomaliasCarcaca</name>
    <message>
        <source>Banda %1</source>
        <translation>Media %1</translation>
    </message>
    <message>
        <source>Operação não permitida! Carcaça já foi Expedida!</source>
        <translation>¡Operación no permitida! La canal ya fue expedida.</translation>
    </message>
    <message>
        <source>Operação não permitida! Carcaça já foi Desossada ou Cancelada no Sistema!</source>
        <translation>¡Operación no permitida! La canal ya fue deshuesada o cancelada.</translation>
    </message>
    <message>
        <source>Deseja inserir esta Anomalia para todos os resgistros selecionados ?</source>
        <translation>¿Desea agregar esta anomalía a todos los registros seleccionados?</translation>
    </message>
    <message>
        <source>Deseja Excluir esta Anomalia para todos os resgistros selecionados ?</source>
        <translation>¿Desea quitar esta anomalía de todos los registros seleccionados?</translation>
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
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>zorla::TBaixaManualCarcaca</name>
    <message>
        <source>Confirma a atualização dos Pesos Resfriados das carcaças selecionadas?</source>
        <translation>¿Confirma la actualización de los pesos enfriados de las canales seleccionadas?</translation>
    </message>
    <message>
        <source>É Necessário Informar uma Justificativa!</source>
        <translation>¡Informe una justificación!</translation>
    </message>
    <message>
        <source>É Necessário Informar a Quebra entre os percentuais de 0 a 90!</source>
        <translation>¡Informe la merma entre 0 y 90 por ciento!</translation>
    </message>
    <message>
        <source>Erro: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Operação não permitida! Existem registros já baixados selecionados!</source>
        <translation>¡Operación no permitida! Hay registros seleccionados ya dados de baja.</translation>
    </message>
    <message>
        <source>É Necessário Selecionar os Registros para a Baixa!</source>
        <translation>¡Seleccione los registros para dar de baja!</translation>
    </message>
</context>
<context>
    <name>zorla::TCabecalhoFolha</name>
    <message>
        <source>Maturação</source>
        <translation>Maduración</translation>
    </message>
    <message>
        <source>Status Conexão Leitor Código Barra</source>
        <translation>Estado de conexión del lector de código de barras</translation>
    </message>
    <message>
        <source>Status Conexão Leitor PH</source>
        <translation>Estado de conexión del lector de pH</translation>
    </message>
    <message>
        <source>Status Conexão Balança</source>
        <translation>Estado Conexión Balanza</translation>
    </message>
    <message>
        <source>Status Conexão Antena RFID</source>
        <translation>Estado Conexión Antena RFID</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Línea de Producción</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha Faena</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Data/Hora Fechamento</source>
        <translation>Fecha/Hora Cierre</translation>
    </message>
    <message>
        <source>Sequência Fechamento</source>
        <translation>Secuencia Cierre</translation>
    </message>
    <message>
        <source>Data/Hora Abertura</source>
        <translation>Fecha/Hora Apertura</translation>
    </message>
    <message>
        <source>Sequência Abertura</source>
        <translation>Secuencia Apertura</translation>
    </message>
    <message>
        <source>Data Início Coleta</source>
        <translation>Inicio Recolección</translation>
    </message>
    <message>
        <source>Data Final Coleta</source>
        <translation>Fin Recolección</translation>
    </message>
    <message>
        <source>Inspetor de Qualidade</source>
        <translation>Inspector de Calidad</translation>
    </message>
</context>
<context>
    <name>zorla::TCadeiaEvidencia</name>
    <message>
        <source>Entrada %1 (evidência %2) alterada: o conteúdo não confere com o hash gravado.</source>
        <translation>Entrada %1 (evidencia %2) alterada: el contenido no coincide con el hash grabado.</translation>
    </message>
    <message>
        <source>Entrada %1 removida: a cadeia passa da entrada %2 para a %3.</source>
        <translation>Entrada %1 eliminada: la cadena pasa de la entrada %2 a la %3.</translation>
    </message>
    <message>
        <source>Entradas %1 a %2 removidas: a cadeia passa da entrada %3 para a %4.</source>
        <translation>Entradas %1 a %2 eliminadas: la cadena pasa de la entrada %3 a la %4.</translation>
    </message>
    <message>
        <source>Entrada %1 (evidência %2) repetida na cadeia.</source>
        <translation>Entrada %1 (evidencia %2) repetida en la cadena.</translation>
    </message>
    <message>
        <source>Entrada %1 (evidência %2) não segue a entrada anterior da cadeia.</source>
        <translation>Entrada %1 (evidencia %2) no sigue a la entrada anterior de la cadena.</translation>
    </message>
    <message>
        <source>íntegra, 1 entrada.</source>
        <translation>íntegra, 1 entrada.</translation>
    </message>
    <message>
        <source>íntegra, %1 entradas.</source>
        <translation>íntegra, %1 entradas.</translation>
    </message>
</context>
<context>
    <name>zorla::TCapturaPesagem</name>
    <message>
        <source>A conexão com o banco de dados caiu durante a confirmação. A pesagem desta carcaça foi gravada.</source>
        <translation>Se cayó la conexión con la base de datos durante la confirmación. El pesaje de esta canal quedó grabado.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a confirmação. A pesagem desta carcaça não foi gravada: leia a etiqueta e pese-a novamente.</source>
        <translation>Se cayó la conexión con la base de datos durante la confirmación. El pesaje de esta canal NO quedó grabado: lea la etiqueta y pésela de nuevo.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a confirmação e ainda não voltou. Quando ela voltar, a planilha mostrará se a pesagem desta carcaça foi gravada; não a pese de novo antes disso.</source>
        <translation>Se cayó la conexión con la base de datos durante la confirmación y aún no volvió. Cuando vuelva, la planilla mostrará si el pesaje de esta canal quedó grabado; no la pese de nuevo antes.</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Aguardando Pesagem Carcaça...</source>
        <translation>Esperando pesaje de la canal...</translation>
    </message>
    <message>
        <source>É Necessário Abrir a Pesagem! </source>
        <translation>¡Abra el pesaje primero! </translation>
    </message>
    <message>
        <source>Carcaça já Pesada!</source>
        <translation>¡Canal ya pesada!</translation>
    </message>
    <message>
        <source>Registro Abate não localizado para Câmara e Data Abate selecionado!!!</source>
        <translation>¡Registro de faena no encontrado para la cámara y fecha de faena elegidas!</translation>
    </message>
    <message>
        <source>É Necessário Informar o Peso!</source>
        <translation>¡Falta el peso!</translation>
    </message>
    <message>
        <source>Carcaça já Pesada, É necessário Fazer o estorno da Mesma!</source>
        <translation>¡Canal ya pesada! Anule su pesaje primero.</translation>
    </message>
    <message>
        <source>Aguardando Leitura da Carcaça...</source>
        <translation>Esperando lectura de la canal...</translation>
    </message>
    <message>
        <source>Erro ao Executar a pesagem : </source>
        <translation>Error al pesar: </translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error en la rutina de pesaje. Error:</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Abrir Pesaje</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-&amp;Cerrar Pesaje</translation>
    </message>
    <message>
        <source>Tara inválida! Informe a tara em kg no campo Tara &lt;F8&gt;.</source>
        <translation>¡Tara inválida! Ingrese la tara en kg en el campo Tara &lt;F8&gt;.</translation>
    </message>
    <message>
        <source>Leia o código da carcaça antes de medir o pH!</source>
        <translation>¡Lea el código de la canal antes de medir el pH!</translation>
    </message>
    <message>
        <source>Leitura de pH não aplicada: meça a banda novamente.</source>
        <translation>Lectura de pH no aplicada: mida la media canal de nuevo.</translation>
    </message>
</context>
<context>
    <name>zorla::TCodigoBarrasCarcaca</name>
    <message>
        <source>Código de Barras inválido! </source>
        <translation>¡Código de barras inválido! </translation>
    </message>
    <message>
        <source>O Código de Barras deve ter 16 posições! </source>
        <translation>¡El código de barras debe tener 16 posiciones! </translation>
    </message>
    <message>
        <source>Código de Barras com Origem (%1) Inválida!</source>
        <translation>¡Código de barras con origen (%1) inválido!</translation>
    </message>
    <message>
        <source>Código de Barras com Banda (%1) Inválida!</source>
        <translation>¡Código de barras con media (%1) inválida!</translation>
    </message>
</context>
<context>
    <name>zorla::TConferenciaParBandas</name>
    <message>
        <source>peso %1 kg x %2 kg (diferença de %3%, limite %4%)</source>
        <translation>peso %1 kg x %2 kg (diferencia %3%, límite %4%)</translation>
    </message>
    <message>
        <source>pH %1 x %2 (diferença de %3, limite %4)</source>
        <translation>pH %1 x %2 (diferencia %3, límite %4)</translation>
    </message>
    <message>
        <source>Bandas %1 e %2: %3.</source>
        <translation>Medias %1 y %2: %3.</translation>
    </message>
    <message>
        <source>Verifique o par de bandas! </source>
        <translation>¡Revise el par de medias! </translation>
    </message>
</context>
<context>
    <name>zorla::TDispositivosPesagem</name>
    <message>
        <source>É Necessário configurar a balança nos parâmetros do Terminal!</source>
        <translation>¡Configure la balanza en los parámetros del terminal!</translation>
    </message>
    <message>
        <source>%1 sem comunicação (%2)! A estação volta a ler sozinha quando o dispositivo responder.</source>
        <translation>¡%1 sin comunicación (%2)! La estación vuelve a leer sola cuando el dispositivo responda.</translation>
    </message>
    <message>
        <source>%1 comunicando novamente (%2).</source>
        <translation>%1 comunicando de nuevo (%2).</translation>
    </message>
    <message>
        <source>Leitor de Código de Barras</source>
        <translation>Lector de Código de Barras</translation>
    </message>
    <message>
        <source>Leitor de PH</source>
        <translation>Lector de PH</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>Antena RFID</source>
        <translation>Antena RFID</translation>
    </message>
</context>
<context>
    <name>zorla::TEstornoPesagem</name>
    <message>
        <source>Código de Etiqueta inválido! A etiqueta deve ter 16 posições (informadas %1).</source>
        <translation>¡Código de etiqueta inválido! La etiqueta debe tener 16 posiciones (informadas %1).</translation>
    </message>
    <message>
        <source>Código de Etiqueta inválido! As posições 2 a 14 devem ser o número do abate (%1).</source>
        <translation>¡Código de etiqueta inválido! Las posiciones 2 a 14 deben ser el número de faena (%1).</translation>
    </message>
    <message>
        <source>Código de Etiqueta inválido! A posição 15 deve ser a banda (%1).</source>
        <translation>¡Código de etiqueta inválido! La posición 15 debe ser la media (%1).</translation>
    </message>
    <message>
        <source>Etiqueta gerada pela Expedição. Efetue o estorno pela Expedição!!</source>
        <translation>Etiqueta generada por Expedición. ¡Anúlela en Expedición!</translation>
    </message>
    <message>
        <source>Etiqueta gerada pela Recepção Produto. Efetue o estorno pela Recepção!!</source>
        <translation>Etiqueta generada por Recepción de Producto. ¡Anúlela en Recepción!</translation>
    </message>
    <message>
        <source>Etiqueta gerada na Gancheira. Efetue o estorno na Tela de Pesagem Gancheira!</source>
        <translation>Etiqueta generada en el Riel de Ganchos. ¡Anúlela en la pantalla de pesaje del riel!</translation>
    </message>
    <message>
        <source>Não é possível fazer o estorno, pois a etiqueta já foi lida na Desossa!</source>
        <translation>No se puede anular: la etiqueta ya fue leída en Deshuese.</translation>
    </message>
    <message>
        <source>Esta etiqueta está cancelada no sistema!</source>
        <translation>¡Esta etiqueta está cancelada en el sistema!</translation>
    </message>
    <message>
        <source>Não é possível estornar! Etiqueta não foi produzida na OP %1, pertence a OP %2 do dia %3</source>
        <translation>¡No se puede anular! La etiqueta no fue producida en la OP %1, pertenece a la OP %2 del día %3</translation>
    </message>
    <message>
        <source>A pesagem desta etiqueta foi estornada ou refeita em outra estação! Informe a etiqueta novamente.</source>
        <translation>¡El pesaje de esta etiqueta fue anulado o rehecho en otra estación! Informe la etiqueta de nuevo.</translation>
    </message>
    <message>
        <source>Estorno de Etiqueta realizado com sucesso!</source>
        <translation>¡Etiqueta anulada con éxito!</translation>
    </message>
</context>
<context>
    <name>zorla::TEvidenciaPesagem</name>
    <message>
        <source>Pesagem na balança</source>
        <translation>Pesaje en la balanza</translation>
    </message>
    <message>
        <source>Baixa manual</source>
        <translation>Baja manual</translation>
    </message>
    <message>
        <source>Estorno</source>
        <translation>Anulación</translation>
    </message>
    <message>
        <source>Segunda via da etiqueta</source>
        <translation>Segunda copia de la etiqueta</translation>
    </message>
</context>
<context>
    <name>zorla::TF_ConexaoPerdida</name>
    <message>
        <source>Conexão com o banco de dados</source>
        <translation>Conexión con la base de datos</translation>
    </message>
    <message>
        <source>&amp;Tentar agora</source>
        <translation>&amp;Intentar ahora</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados. Nova tentativa em %1 s.</source>
        <translation>Sin conexión con la base de datos. Nuevo intento en %1 s.</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados. Reconectando...</source>
        <translation>Sin conexión con la base de datos. Reconectando...</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Ver los detalles del elemento elegido</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Ver el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPH</name>
    <message>
        <source>Digitação de PH</source>
        <translation>Digitación de pH</translation>
    </message>
    <message>
        <source>&amp;Preencher Planilha</source>
        <translation>&amp;Llenar Planilla</translation>
    </message>
    <message>
        <source>Preencher Planilha</source>
        <translation>Llenar Planilla</translation>
    </message>
    <message>
        <source>Imprimir Planilha &amp;Coleta</source>
        <translation>Imprimir Planilla de &amp;Recolección</translation>
    </message>
    <message>
        <source>Imprime Planilha Coleta</source>
        <translation>Imprime la planilla de recolección</translation>
    </message>
    <message>
        <source>&amp;Imprimir Planilha Preenchida</source>
        <translation>&amp;Imprimir Planilla Llena</translation>
    </message>
    <message>
        <source>Imprime Planilha Preenchida</source>
        <translation>Imprime la planilla llena</translation>
    </message>
    <message>
        <source>Linha Produção</source>
        <translation>Línea Producción</translation>
    </message>
    <message>
        <source>Data do Abate</source>
        <translation>Fecha de Faena</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Data/Hora</source>
        <translation>Fecha/Hora</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Liberada</source>
        <translation>Liberada</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Cierre</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Apertura</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Marcar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>A planilha de PH não está disponível nesta instalação.</source>
        <translation>La planilla de pH no está disponible en esta instalación.</translation>
    </message>
    <message>
        <source>É necessário selecionar o(s) histórico(s) que deseja Imprimir.</source>
        <translation>Marque el(los) registro(s) que desea imprimir.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalhe</name>
    <message>
        <source>Detalhes da Digitação de PH</source>
        <translation>Detalle de la Digitación de pH</translation>
    </message>
    <message>
        <source>Código Barras</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Inicia la lectura de pesos de la balanza</translation>
    </message>
    <message>
        <source>F2-&amp;E&amp;storno</source>
        <translation>F2-&amp;Anular</translation>
    </message>
    <message>
        <source>Estorna última Pesagem</source>
        <translation>Anula el último pesaje</translation>
    </message>
    <message>
        <source>F3-2a &amp;Via Etq. Garrão</source>
        <translation>F3-2ª &amp;Copia Etiq. Garrón</translation>
    </message>
    <message>
        <source>Imprime Segunda Via Etiqueta Garrão</source>
        <translation>Imprime la segunda copia de la etiqueta de garrón</translation>
    </message>
    <message>
        <source>F4-Baixar &amp;Carcaça</source>
        <translation>F4-Dar de Baja &amp;Canal</translation>
    </message>
    <message>
        <source>Baixar Carcaças</source>
        <translation>Dar de baja canales</translation>
    </message>
    <message>
        <source>F6-Balança</source>
        <translation>F6-Balanza</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>F7-Antena RFID</source>
        <translation>F7-Antena RFID</translation>
    </message>
    <message>
        <source>Antena RFID</source>
        <translation>Antena RFID</translation>
    </message>
    <message>
        <source>F9-Evidência</source>
        <translation>F9-Evidencia</translation>
    </message>
    <message>
        <source>Evidência da pesagem da banda atual</source>
        <translation>Evidencia del pesaje de la media canal actual</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Pesaje Automático</translation>
    </message>
    <message>
        <source>&lt;F5&gt; - &amp;Confirma</source>
        <translation>&lt;F5&gt; - &amp;Confirma</translation>
    </message>
    <message>
        <source>Linha Produção Tendal:</source>
        <translation>Línea Producción Tendal:</translation>
    </message>
    <message>
        <source>O.P.</source>
        <translation>O.P.</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tara &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>É Necessário Abrir a Pesagem!</source>
        <translation>¡Abra el pesaje primero!</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Funcionario</source>
        <translation>Empleado</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheAntenaRFID</name>
    <message>
        <source>Antena</source>
        <translation>Antena</translation>
    </message>
    <message>
        <source>Configuração Antena RFID </source>
        <translation>Configuración Antena RFID </translation>
    </message>
    <message>
        <source>É Necessário Abrir a Pesagem!</source>
        <translation>¡Abra el pesaje primero!</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheBaixaManual</name>
    <message>
        <source>Baixa de Carcaça Manual</source>
        <translation>Baja Manual de Canal</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Confirmar</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>% Quebra</source>
        <translation>% Merma</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
    <message>
        <source>Usuário sem permissão para esta operação!</source>
        <translation>¡Usuario sin permiso para esta operación!</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheBalanca</name>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>Configuração Balança</source>
        <translation>Configuración Balanza</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheEstorno</name>
    <message>
        <source>Estorno Pesagem</source>
        <translation>Anular Pesaje</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Con&amp;figurar</source>
        <translation>&lt;F8&gt; Con&amp;figurar</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Forma de Entrada</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Última Pesagem</source>
        <translation>&lt;F2&gt; Último Pesaje</translation>
    </message>
    <message>
        <source>&lt;F3&gt; Etiqueta</source>
        <translation>&lt;F3&gt; Etiqueta</translation>
    </message>
    <message>
        <source>Pesquisar Etiqueta</source>
        <translation>Buscar Etiqueta</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Detalles de la Etiqueta</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de Producción</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de Serie</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente!</source>
        <translation>¡Número de etiqueta inexistente!</translation>
    </message>
    <message>
        <source>Confirma o estorno da Última Pesagem?</source>
        <translation>¿Confirma la anulación del último pesaje?</translation>
    </message>
    <message>
        <source>Confirma o estorno da Etiqueta Informada?</source>
        <translation>¿Confirma la anulación de la etiqueta informada?</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHDetalheRFID</name>
    <message>
        <source>Digitacao PH Detalhe RFID</source>
        <translation>Digitación pH Detalle RFID</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>RFID %1 não relacionado a nenhuma carcaça!</source>
        <translation>¡RFID %1 no vinculado a ninguna canal!</translation>
    </message>
    <message>
        <source>Efetue o relacionamento digitando ou lendo o código de barras da carcaça!</source>
        <translation>¡Vincúlelo tecleando o leyendo el código de barras de la canal!</translation>
    </message>
    <message>
        <source>Código Barra Carcaça</source>
        <translation>Código de Barras de la Canal</translation>
    </message>
    <message>
        <source>Carcaça</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Sequência Abate</source>
        <translation>Secuencia Faena</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha Faena</translation>
    </message>
    <message>
        <source>Banda</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Registro Abate não localizado!</source>
        <translation>¡Registro de faena no encontrado!</translation>
    </message>
</context>
<context>
    <name>zorla::TF_DigitacaoPHPlanilhaPreenchida</name>
    <message>
        <source>Imprimir Planilha Coleta/Preenchida</source>
        <translation>Imprimir Planilla Recolección/Llena</translation>
    </message>
    <message>
        <source>Checagem do PH das Carcaças PSO/PHS</source>
        <translation>Control del pH de las Canales PSO/PHS</translation>
    </message>
    <message>
        <source>Imprime Frequência e Padrão</source>
        <translation>Imprime Frecuencia y Estándar</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Ordenar por </source>
        <translation>Ordenar por </translation>
    </message>
    <message>
        <source>Lote/Seq./Banda</source>
        <translation>Lote/Sec./Media</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>zorla::TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Elimina el registro actual</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Localiza</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Busca</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de conferencia</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
</context>
<context>
    <name>zorla::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>zorla::TF_EvidenciaPesagem</name>
    <message>
        <source>Evidência da Pesagem</source>
        <translation>Evidencia del Pesaje</translation>
    </message>
    <message>
        <source>Banda %1</source>
        <translation>Media %1</translation>
    </message>
    <message>
        <source>Estação</source>
        <translation>Estación</translation>
    </message>
    <message>
        <source>Seq.</source>
        <translation>Sec.</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Data/Hora</source>
        <translation>Fecha/Hora</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Estorna</source>
        <translation>Anula</translation>
    </message>
    <message>
        <source>Hash</source>
        <translation>Hash</translation>
    </message>
    <message>
        <source>Últimos quadros da balança antes da confirmação</source>
        <translation>Últimas tramas de la balanza antes de la confirmación</translation>
    </message>
    <message>
        <source>Chegada</source>
        <translation>Llegada</translation>
    </message>
    <message>
        <source>Peso lido</source>
        <translation>Peso leído</translation>
    </message>
    <message>
        <source>Estável</source>
        <translation>Estable</translation>
    </message>
    <message>
        <source>Texto recebido</source>
        <translation>Texto recibido</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Cadeia da estação %1: %2</source>
        <translation>Cadena de la estación %1: %2</translation>
    </message>
    <message>
        <source>Nenhuma evidência de pesagem para esta banda.</source>
        <translation>Ninguna evidencia de pesaje para esta media.</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Escolha uma banda para ver a evidência da pesagem.</source>
        <translation>Elija una media para ver la evidencia del pesaje.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Inserir</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
</context>
<context>
    <name>zorla::TF_FiltroGlobal2Sql</name>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el criterio de selección!</translation>
    </message>
    <message>
        <source>Data Inválida!
<byte value="xd"/>Formato válido : DD/MM/AAAA</source>
        <translation>¡Fecha inválida!
<byte value="xd"/>Formato válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <source>CONTENDO</source>
        <translation>CONTIENE</translation>
    </message>
    <message>
        <source>DENTRO</source>
        <translation>DENTRO DE</translation>
    </message>
    <message>
        <source>DIFERENTE</source>
        <translation>DIFERENTE</translation>
    </message>
    <message>
        <source>ENTRE</source>
        <translation>ENTRE</translation>
    </message>
    <message>
        <source>FINALIZADO</source>
        <translation>TERMINA CON</translation>
    </message>
    <message>
        <source>IGUAL</source>
        <translation>IGUAL</translation>
    </message>
    <message>
        <source>INICIADO</source>
        <translation>EMPIEZA CON</translation>
    </message>
    <message>
        <source>MAIOR</source>
        <translation>MAYOR</translation>
    </message>
    <message>
        <source>MAIOR IGUAL</source>
        <translation>MAYOR O IGUAL</translation>
    </message>
    <message>
        <source>MENOR</source>
        <translation>MENOR</translation>
    </message>
    <message>
        <source>MENOR IGUAL</source>
        <translation>MENOR O IGUAL</translation>
    </message>
    <message>
        <source>NULO</source>
        <translation>NULO</translation>
    </message>
    <message>
        <source>E</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>O</translation>
    </message>
</context>
<context>
    <name>zorla::TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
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
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Traseiro</source>
        <translation>Trasero</translation>
    </message>
    <message>
        <source>Dianteiro</source>
        <translation>Delantero</translation>
    </message>
    <message>
        <source>Ponta De Agulha</source>
        <translation>Punta de Aguja</translation>
    </message>
    <message>
        <source>Peças:</source>
        <translation>Piezas:</translation>
    </message>
    <message>
        <source>Bandas:</source>
        <translation>Medias:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Visualizar</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Mostra a etiqueta como será impressa (F9)</source>
        <translation>Muestra la etiqueta como se imprimirá (F9)</translation>
    </message>
    <message>
        <source>..::Informação::..</source>
        <translation>..::Información::..</translation>
    </message>
    <message>
        <source>É necessário informar uma das peças para realizar a impressão!</source>
        <translation>¡Elija una de las piezas para imprimir!</translation>
    </message>
    <message>
        <source>É necessário informar uma das bandas para realizar a impressão!</source>
        <translation>¡Elija una de las medias para imprimir!</translation>
    </message>
</context>
<context>
    <name>zorla::TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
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
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Busca el texto en cualquier parte del campo</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Empieza con</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Busca el texto al inicio del campo</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Busca el texto al final del campo</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Marcar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>¡Informe una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot;!</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaGlobalSql</name>
    <message>
        <source>Iniciado</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PesquisaMultiplaSelecao</name>
    <message>
        <source>Selecionar Todos</source>
        <translation>Marcar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Registros: %1</source>
        <translation>Registros: %1</translation>
    </message>
</context>
<context>
    <name>zorla::TF_PreviaEtiqueta</name>
    <message>
        <source>Visualizar Etiqueta</source>
        <translation>Ver Etiqueta</translation>
    </message>
    <message>
        <source>&amp;Anterior</source>
        <translation>&amp;Anterior</translation>
    </message>
    <message>
        <source>&amp;Próxima</source>
        <translation>&amp;Siguiente</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Número da caixa: em branco na prévia; a impressão usa o próximo número, que a prévia não reserva.</source>
        <translation>Número de caja: en blanco en la vista previa; la impresión usa el próximo número, que la vista previa no reserva.</translation>
    </message>
    <message>
        <source>Nenhuma etiqueta para as peças e bandas escolhidas: nada será impresso.</source>
        <translation>Ninguna etiqueta para las piezas y medias elegidas: no se imprimirá nada.</translation>
    </message>
    <message>
        <source>A resolução da impressora da estação (%1) não é 1, 2 nem 3: nada será impresso.</source>
        <translation>La resolución de la impresora de la estación (%1) no es 1, 2 ni 3: no se imprimirá nada.</translation>
    </message>
    <message>
        <source>Sem etiqueta</source>
        <translation>Sin etiqueta</translation>
    </message>
    <message>
        <source>Etiqueta %1 de %2</source>
        <translation>Etiqueta %1 de %2</translation>
    </message>
    <message>
        <source>Tamanho: %1 x %2 mm (%3 x %4 pontos, %5 dpi)</source>
        <translation>Tamaño: %1 x %2 mm (%3 x %4 puntos, %5 dpi)</translation>
    </message>
    <message>
        <source>Quantidade: %1 (%2 cópia(s) x ^PQ %3)</source>
        <translation>Cantidad: %1 (%2 copia(s) x ^PQ %3)</translation>
    </message>
    <message>
        <source>%1 (linha %2, coluna %3)</source>
        <translation>%1 (línea %2, columna %3)</translation>
    </message>
    <message>
        <source>Comandos não desenhados: %1</source>
        <translation>Comandos no dibujados: %1</translation>
    </message>
    <message>
        <source>Campos recusados pela impressora: %1</source>
        <translation>Campos rechazados por la impresora: %1</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Gerando o relatório...</source>
        <translation>Generando el informe...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Nenhuma página</source>
        <translation>Ninguna página</translation>
    </message>
    <message>
        <source>Imprimindo...</source>
        <translation>Imprimiendo...</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Ver el informe en pantalla</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envía</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar E-mail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. <byte value="xd"/>
Deseja sobrescrever o arquivo existente?</source>
        <translation>El archivo indicado ya existe. <byte value="xd"/>
¿Desea sobrescribirlo?</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No se pudo grabar el archivo %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>No se pudo grabar el archivo %1.</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Informe exportado</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>¡Error al generar el archivo! Verifique que esté instalado Office u OpenOffice.</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Proceso Concluido ::.</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>¡Exportación concluida! <byte value="xd"/>
¿Desea ver la planilla?</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>No se pudo iniciar Microsoft Excel ni OpenOffice.<byte value="xd"/>
¡Verifique que uno de ellos esté instalado!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación Inconsistencias Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
    <message>
        <source>Nenhuma impressora padrão instalada.</source>
        <translation>Ninguna impresora predeterminada instalada.</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório.</source>
        <translation>No fue posible imprimir el informe.</translation>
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
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>¡Falta la ruta para guardar el archivo. Verifique!</translation>
    </message>
    <message>
        <source>Não há relatório para exportar.</source>
        <translation>No hay informe para exportar.</translation>
    </message>
    <message>
        <source>Não há dados para exportar.</source>
        <translation>No hay datos para exportar.</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Relatorio_Default5</name>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>zorla::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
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
        <translation>Digite el nombre del usuario y la contraseña</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>¡Contraseña y usuario no coinciden!</translation>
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
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>zorla::TGeraEtiquetaTesteira</name>
    <message>
        <source>Etiquetas : 1 de %1</source>
        <translation>Etiquetas : 1 de %1</translation>
    </message>
    <message>
        <source>Etiquetas Impressas: %1 de %2</source>
        <translation>Etiquetas impresas: %1 de %2</translation>
    </message>
    <message>
        <source>Problemas com a impressão da Etiqueta Pallet!</source>
        <translation>¡Problemas con la impresión de la etiqueta de pallet!</translation>
    </message>
</context>
<context>
    <name>zorla::TGrupoAnomalias</name>
    <message>
        <source>Desclassificação</source>
        <translation>Descalificación</translation>
    </message>
    <message>
        <source>Ponto </source>
        <translation>Punto </translation>
    </message>
    <message>
        <source>Motivo Desclassificação</source>
        <translation>Motivo Descalificación</translation>
    </message>
    <message>
        <source>Resultado Desclassificação</source>
        <translation>Resultado Descalificación</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>PH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>Incluir Anomalia</source>
        <translation>Agregar Anomalía</translation>
    </message>
    <message>
        <source>Excluir Anomalia</source>
        <translation>Quitar Anomalía</translation>
    </message>
</context>
<context>
    <name>zorla::TGrupoItens</name>
    <message>
        <source>Itens</source>
        <translation>Ítems</translation>
    </message>
    <message>
        <source>Lote/Sequência/Banda</source>
        <translation>Lote/Secuencia/Media</translation>
    </message>
    <message>
        <source>Nº D.I.A.</source>
        <translation>Nº D.I.A.</translation>
    </message>
    <message>
        <source>pH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Procedencia</translation>
    </message>
    <message>
        <source>Peso Resfriado</source>
        <translation>Peso Enfriado</translation>
    </message>
    <message>
        <source>Conferir</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Marcar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
</context>
<context>
    <name>zorla::TIdentificacaoRfid</name>
    <message>
        <source>O semáforo parou de responder e foi desligado nesta planilha.</source>
        <translation>El semáforo dejó de responder y se apagó en esta planilla.</translation>
    </message>
</context>
<context>
    <name>zorla::TItensDigitacaoPH</name>
    <message>
        <source>Operação não permitida! Carcaça já foi Expedida!</source>
        <translation>¡Operación no permitida! La canal ya fue expedida.</translation>
    </message>
    <message>
        <source>Operação não permitida! Carcaça já foi Desossada ou Cancelada no Sistema!</source>
        <translation>¡Operación no permitida! La canal ya fue deshuesada o cancelada.</translation>
    </message>
</context>
<context>
    <name>zorla::TLampada</name>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Inativo</source>
        <translation>Inactivo</translation>
    </message>
</context>
<context>
    <name>zorla::TLinhasTendal</name>
    <message>
        <source>Não é possível iniciar/estornar a pesagem! 
Não existe Ordem de Produção Tendal ativa  para a empresa %1 !</source>
        <translation>¡No se puede iniciar ni anular el pesaje!
No hay Orden de Producción Tendal activa para la empresa %1.</translation>
    </message>
</context>
<context>
    <name>zorla::TListaAberturaCamara</name>
    <message>
        <source>Não é possível alterar o indicativo de Maturação da Câmara, pois já existem carcaças expedidas!</source>
        <translation>¡No se puede cambiar la maduración de la cámara: ya hay canales despachadas!</translation>
    </message>
    <message>
        <source>Não é possível alterar o indicativo de Maturação da Câmara, pois já existem carcaças desossadas!</source>
        <translation>¡No se puede cambiar la maduración de la cámara: ya hay canales deshuesadas!</translation>
    </message>
    <message>
        <source>Atenção não foi possivel desfazer a liberação da Câmara, pois já existe carcaças endereçadas com data posterior!</source>
        <translation>¡Atención! No se pudo deshacer la liberación de la cámara: ya hay canales ubicadas con fecha posterior.</translation>
    </message>
</context>
<context>
    <name>zorla::TPainelPeso</name>
    <message>
        <source>Bruto</source>
        <translation>Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Liquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Pesaje Desactivado</translation>
    </message>
</context>
<context>
    <name>zorla::TParametrosEtiquetaList</name>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Layout de etiqueta (%1) no encontrado. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Comando SQL del layout de etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo Código ZPL %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL %1 del layout de etiqueta (%2) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parámetro (%1) informado en el SQL del layout de etiqueta (%2) no previsto en la rutina de impresión</translation>
    </message>
    <message>
        <source>O parâmetro [%1] não foi declarado na lista de parâmetros. Por favor verifique.</source>
        <translation>El parámetro [%1] no fue declarado en la lista de parámetros. Por favor verifique.</translation>
    </message>
    <message>
        <source>Tipo de dados %1 desconhecido.</source>
        <translation>Tipo de datos %1 desconocido.</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Atención: problemas en el parámetro %1 con valor %2 y tipo de datos %3</translation>
    </message>
</context>
<context>
    <name>zorla::TSegundaViaCarcaca</name>
    <message>
        <source>Selecione a porta da Impressora</source>
        <translation>Seleccione el puerto de la impresora</translation>
    </message>
    <message>
        <source>Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de funcionário!</source>
        <translation>¡Usuario sin permiso para emitir segunda copia de etiqueta! Verifique los permisos en el registro de empleados.</translation>
    </message>
    <message>
        <source>Erro na Impressão da Etiqueta!</source>
        <translation>¡Error al imprimir la etiqueta!</translation>
    </message>
    <message>
        <source>Etiqueta Gerada com Sucesso!</source>
        <translation>¡Etiqueta generada con éxito!</translation>
    </message>
    <message>
        <source>É Necessário Selecionar uma etiqueta para a Impressão da Segunda Via!</source>
        <translation>¡Seleccione una etiqueta para imprimir la segunda copia!</translation>
    </message>
</context>
<context>
    <name>zorla::TVinculoTagRfid</name>
    <message>
        <source>RFID não relacionado! Carcaça lida já foi quarteada!</source>
        <translation>¡RFID no vinculado! La canal leída ya fue cuarteada.</translation>
    </message>
</context>
<context>
    <name>zorla::ValidacaoEtiqueta</name>
    <message>
        <source>Rastreabilidade Ativada para esta OP!

Quantidade de Peças informada (%1) ultrapassou a quantidade restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!</source>
        <translation>¡Trazabilidad activada para esta OP!

La cantidad de piezas informada (%1) superó la cantidad restante posible (%2) respecto a la materia prima que entró en la producción.</translation>
    </message>
    <message>
        <source>É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! Linha código =&gt; %1</source>
        <translation>¡Configure el código de fábrica en el registro de líneas de producción! Línea código =&gt; %1</translation>
    </message>
    <message>
        <source>Ordem de Produção não informada!
É necessário Informar!</source>
        <translation>¡Orden de producción no informada!
¡Infórmela!</translation>
    </message>
    <message>
        <source>Informe o Lote!</source>
        <translation>¡Informe el lote!</translation>
    </message>
    <message>
        <source>Informe o Produto!</source>
        <translation>¡Informe el producto!</translation>
    </message>
    <message>
        <source>Informe a Quantidade de Peças!</source>
        <translation>¡Informe la cantidad de piezas!</translation>
    </message>
    <message>
        <source>Tara inválida, não pode ser negativa!</source>
        <translation>¡Tara inválida, no puede ser negativa!</translation>
    </message>
    <message>
        <source>Peso inválido!
Peso 0(zerado)!</source>
        <translation>¡Peso inválido!
¡Peso 0 (en cero)!</translation>
    </message>
    <message>
        <source>Quantidade inferior à quantidade mínima exigida para cada caixa!
( Mínimo: %1 )</source>
        <translation>¡Cantidad inferior a la mínima exigida por caja!
( Mínimo: %1 )</translation>
    </message>
    <message>
        <source>Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: %1 )</source>
        <translation>¡Cantidad superior a la máxima permitida por caja! ( Máximo: %1 )</translation>
    </message>
    <message>
        <source>Idioma não cadastrado para o produto selecionado!</source>
        <translation>¡Idioma no registrado para el producto seleccionado!</translation>
    </message>
    <message>
        <source>Peso inválido!
Deve estar entre %1 e %2</source>
        <translation>¡Peso inválido!
Debe estar entre %1 y %2</translation>
    </message>
    <message>
        <source>Item em Pausa!</source>
        <translation>¡Ítem en pausa!</translation>
    </message>
    <message>
        <source>Item já concluído!</source>
        <translation>¡Ítem ya concluido!</translation>
    </message>
    <message>
        <source>Operação não permitida! Já existe lançamento de produção manual para este produto %1 e OP %2 !</source>
        <translation>¡Operación no permitida! Ya existe un registro de producción manual para el producto %1 y la OP %2.</translation>
    </message>
    <message>
        <source>Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!</source>
        <translation>¡El peso del retorno de materia prima superó el ítem programado en la OP!</translation>
    </message>
    <message>
        <source>Data de Produção(%1) inválida!!
A maior data possível setada nos parâmetros de Materiais (parâmetro &quot;Dias Futuro Estoque&quot;) é %2.
Altere o parâmetro ou modifique a data de produção na Ordem de Produção.</source>
        <translation>¡Fecha de producción (%1) inválida!
La mayor fecha posible según los parámetros de Materiales (parámetro &quot;Dias Futuro Estoque&quot;) es %2.
Cambie el parámetro o la fecha de producción en la orden de producción.</translation>
    </message>
    <message>
        <source>Data de Validade(%1) inválida!!</source>
        <translation>¡Fecha de vencimiento (%1) inválida!</translation>
    </message>
    <message>
        <source>Ordem de Produção não Iniciada pelo Controle de Produção!</source>
        <translation>¡Orden de producción no iniciada por el Control de Producción!</translation>
    </message>
    <message>
        <source>Rendimento ativado!!!
Produto %1 não possui &quot;parâmetro de rendimento&quot; cadastrado.
Processo abortado!</source>
        <translation>¡Rendimiento activado!
El producto %1 no tiene &quot;parámetro de rendimiento&quot; registrado.
¡Proceso cancelado!</translation>
    </message>
    <message>
        <source>Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: %1 Kg, Quantidade Produzida %2 Kg. Ordem de Recebimento %3 de %4 ID. Rastreio: %5</source>
        <translation>¡Atención! ¡Saldo a producir insuficiente! Cantidad recibida: %1 Kg, cantidad producida %2 Kg. Orden de recepción %3 del %4 ID. Rastreo: %5</translation>
    </message>
    <message>
        <source>Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é necessário que exista ao menos %1Kg lançados na Entrada da Produção !</source>
        <translation>¡Atención! No hay saldo para el retorno de stock. Esta operación requiere al menos %1Kg registrados en la entrada de producción.</translation>
    </message>
</context>
<context>
    <name>zorla::WidgetDialogPresenter</name>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
</context>
</TS>
