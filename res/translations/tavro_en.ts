<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Tavro</name>
    <message>
        <source>关于 Tavro</source>
        <translation>About Tavro</translation>
    </message>
    <message>
        <source>数字图像处理 上机试验 v2.1</source>
        <translation>Digital Image Processing Lab v2.1</translation>
    </message>
    <message>
        <source>%1 编写</source>
        <translation>Written by %1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>供数字图像处理课程上机使用</source>
        <translation>For the digital image processing course</translation>
    </message>
    <message>
        <source>另存为图片</source>
        <translation>Save as picture</translation>
    </message>
    <message>
        <source>整个窗口 (2x2)</source>
        <translation>The whole window (2x2)</translation>
    </message>
    <message>
        <source>单个窗格</source>
        <translation>One pane</translation>
    </message>
    <message>
        <source>窗格 %1</source>
        <translation>Pane %1</translation>
    </message>
    <message>
        <source>窗格 %1：%2</source>
        <translation>Pane %1: %2</translation>
    </message>
    <message>
        <source>整个窗口按窗口中的样子保存，带标题；单个窗格按原图大小保存。</source>
        <translation>The whole window is saved as it looks, with its captions; one pane is saved at the size of the picture.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>只能保存为 PNG 或 BMP 文件</source>
        <translation>Only PNG or BMP files can be saved</translation>
    </message>
    <message>
        <source>写入失败（磁盘可能已满）</source>
        <translation>Writing failed (the disk may be full)</translation>
    </message>
    <message>
        <source>Tavro 项目组</source>
        <translation>the Tavro team</translation>
    </message>
    <message>
        <source>无标题</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>没有可保存的图像：请先打开一幅位图。</source>
        <translation>There is no picture to save: open a bitmap first.</translation>
    </message>
    <message>
        <source>不能保存到 %1：这是打开的原图，它不会被改写。请另选一个文件名。</source>
        <translation>Cannot save to %1: it is the picture opened, which is never overwritten. Please choose another name.</translation>
    </message>
    <message>
        <source>%1 已存在。
要替换它吗？</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>无法保存 %1：%2</source>
        <translation>Cannot save %1: %2</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>PNG 图像 (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>BMP 图像 (*.bmp)</source>
        <translation>BMP pictures (*.bmp)</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>直方图</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>直方图线性压缩</source>
        <translation>Histogram linear compression</translation>
    </message>
    <message>
        <source>直方图自动线性拉伸</source>
        <translation>Histogram automatic linear stretch</translation>
    </message>
    <message>
        <source>平滑_低通滤波法</source>
        <translation>Smoothing: low-pass filter</translation>
    </message>
    <message>
        <source>平滑_邻域平均法</source>
        <translation>Smoothing: neighbourhood average</translation>
    </message>
    <message>
        <source>浅色部分</source>
        <translation>Light part</translation>
    </message>
    <message>
        <source>深色部分</source>
        <translation>Dark part</translation>
    </message>
    <message>
        <source>过左上角的直线θ幅值</source>
        <translation>Lines through the top-left corner: θ strength</translation>
    </message>
    <message>
        <source>过左上角直线分布图像</source>
        <translation>Lines through the top-left corner</translation>
    </message>
    <message>
        <source>伪彩色指定</source>
        <translation>Pseudo-colour</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>内存分配失败！</source>
        <translation>Out of memory!</translation>
    </message>
    <message>
        <source>无法打开文件 %1：%2</source>
        <translation>Cannot open the file %1: %2</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新建(&amp;N)	Ctrl+N</source>
        <translation>&amp;New	Ctrl+N</translation>
    </message>
    <message>
        <source>打开(&amp;O)...	Ctrl+O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>保存(&amp;S)	Ctrl+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>打印(&amp;P)...	Ctrl+P</source>
        <translation>&amp;Print...	Ctrl+P</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)</source>
        <translation>Print pre&amp;view</translation>
    </message>
    <message>
        <source>打印设置(&amp;R)...</source>
        <translation>P&amp;rint setup...</translation>
    </message>
    <message>
        <source>最近文件</source>
        <translation>Recent file</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>撤消(&amp;U)	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status bar</translation>
    </message>
    <message>
        <source>语言 / Language(&amp;L)</source>
        <translation>语言 / &amp;Language</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>直方图(&amp;H)</source>
        <translation>&amp;Histogram</translation>
    </message>
    <message>
        <source>显示直方图</source>
        <translation>Show histogram</translation>
    </message>
    <message>
        <source>直方图自动阈值线性拉伸</source>
        <translation>Histogram automatic stretch with cut</translation>
    </message>
    <message>
        <source>图像锐化(&amp;S)</source>
        <translation>&amp;Sharpen</translation>
    </message>
    <message>
        <source>拉普拉斯4邻模板</source>
        <translation>Laplacian, 4 neighbours</translation>
    </message>
    <message>
        <source>拉普拉斯8邻模板</source>
        <translation>Laplacian, 8 neighbours</translation>
    </message>
    <message>
        <source>拉普拉斯加权8临模板</source>
        <translation>Laplacian, weighted 8 neighbours</translation>
    </message>
    <message>
        <source>拉普拉斯三种算法比较</source>
        <translation>Laplacian, the three compared</translation>
    </message>
    <message>
        <source>图像平滑(&amp;B)</source>
        <translation>Smooth (&amp;B)</translation>
    </message>
    <message>
        <source>低通滤波法</source>
        <translation>Low-pass filter</translation>
    </message>
    <message>
        <source>邻域平均法</source>
        <translation>Neighbourhood average</translation>
    </message>
    <message>
        <source>加权平均法</source>
        <translation>Weighted average</translation>
    </message>
    <message>
        <source>改进门限法</source>
        <translation>Threshold average</translation>
    </message>
    <message>
        <source>十字窗中值滤波</source>
        <translation>Median, cross window</translation>
    </message>
    <message>
        <source>矩形窗中值滤波</source>
        <translation>Median, rectangle window</translation>
    </message>
    <message>
        <source>图像分割(&amp;D)</source>
        <translation>Segment (&amp;D)</translation>
    </message>
    <message>
        <source>门限化二值像点分割(&amp;T)</source>
        <translation>&amp;Threshold into light and dark</translation>
    </message>
    <message>
        <source>Roberts 梯度边界线分割(&amp;R)</source>
        <translation>&amp;Roberts gradient edges</translation>
    </message>
    <message>
        <source>水平边界检测(&amp;H)</source>
        <translation>&amp;Horizontal edges</translation>
    </message>
    <message>
        <source>垂直边界检测(&amp;V)</source>
        <translation>&amp;Vertical edges</translation>
    </message>
    <message>
        <source>曲面拟合法分割(&amp;F)</source>
        <translation>Surface-&amp;fit edges</translation>
    </message>
    <message>
        <source>Prewitt 算子分割(&amp;P)</source>
        <translation>&amp;Prewitt edges</translation>
    </message>
    <message>
        <source>Sobel 算子分割(&amp;S)</source>
        <translation>&amp;Sobel edges</translation>
    </message>
    <message>
        <source>区域生长法(&amp;G)</source>
        <translation>Region &amp;growing</translation>
    </message>
    <message>
        <source>(区域分裂合并)</source>
        <translation>(Split and merge)</translation>
    </message>
    <message>
        <source>寻找过原点的直线(&amp;L)</source>
        <translation>&amp;Lines through the origin</translation>
    </message>
    <message>
        <source>其他处理(&amp;P)</source>
        <translation>Other (&amp;P)</translation>
    </message>
    <message>
        <source>(转变为灰度图片)(&amp;G)</source>
        <translation>(Convert to &amp;grey)</translation>
    </message>
    <message>
        <source>伪彩色指定(&amp;C)</source>
        <translation>Pseudo-&amp;colour</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>建立新文档
新建</source>
        <translation>Create a new document
New</translation>
    </message>
    <message>
        <source>打开一个现有文档
打开</source>
        <translation>Open an existing document
Open</translation>
    </message>
    <message>
        <source>关闭活动文档
关闭</source>
        <translation>Close the active document
Close</translation>
    </message>
    <message>
        <source>保存活动文档
保存</source>
        <translation>Save the active document
Save</translation>
    </message>
    <message>
        <source>将活动文档以一个新文件名保存
另存为</source>
        <translation>Save the active document under a new name
Save As</translation>
    </message>
    <message>
        <source>改变打印选项
页面设置</source>
        <translation>Change the printing options
Page Setup</translation>
    </message>
    <message>
        <source>改变打印机及打印选项
打印设置</source>
        <translation>Change the printer and printing options
Print Setup</translation>
    </message>
    <message>
        <source>打印活动文档
打印</source>
        <translation>Print the active document
Print</translation>
    </message>
    <message>
        <source>显示整页
打印预览</source>
        <translation>Show full pages
Print Preview</translation>
    </message>
    <message>
        <source>打开该文档</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>删除被选对象
删除</source>
        <translation>Erase the selection
Erase</translation>
    </message>
    <message>
        <source>全部删除
全部删除</source>
        <translation>Erase everything
Erase All</translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上
复制</source>
        <translation>Copy the selection to the clipboard
Copy</translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上
剪切</source>
        <translation>Cut the selection to the clipboard
Cut</translation>
    </message>
    <message>
        <source>查找指定的正文
查找</source>
        <translation>Find the given text
Find</translation>
    </message>
    <message>
        <source>插入剪贴板内容
粘贴</source>
        <translation>Insert the clipboard contents
Paste</translation>
    </message>
    <message>
        <source>重复上一步操作
重复</source>
        <translation>Repeat the last action
Repeat</translation>
    </message>
    <message>
        <source>用不同的正文替换指定的正文
替换</source>
        <translation>Replace the given text with another
Replace</translation>
    </message>
    <message>
        <source>选择整个文档
选择全部</source>
        <translation>Select the whole document
Select All</translation>
    </message>
    <message>
        <source>撤消最后一步操作
撤消</source>
        <translation>Undo the last action
Undo</translation>
    </message>
    <message>
        <source>重新执行先前已撤消的操作
重新执行</source>
        <translation>Redo the action undone last
Redo</translation>
    </message>
    <message>
        <source>将活动的窗口分隔成窗格
分隔</source>
        <translation>Split the active window into panes
Split</translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权
关于</source>
        <translation>Show the program, its version and copyright
About</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档
退出</source>
        <translation>Quit the application; prompts to save documents
Exit</translation>
    </message>
    <message>
        <source>切换到下一个窗格
下一窗格</source>
        <translation>Switch to the next pane
Next Pane</translation>
    </message>
    <message>
        <source>切换回前一个窗格
前一窗格</source>
        <translation>Switch back to the previous pane
Previous Pane</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>EXT</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>改写</source>
        <translation>OVR</translation>
    </message>
    <message>
        <source>记录</source>
        <translation>REC</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏
显隐工具栏</source>
        <translation>Show or hide the toolbar
Toggle Toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏
显隐状态栏</source>
        <translation>Show or hide the status bar
Toggle Status Bar</translation>
    </message>
    <message>
        <source>以中文显示界面
中文</source>
        <translation>Show the interface in Chinese
Chinese</translation>
    </message>
    <message>
        <source>以英文显示界面
英文</source>
        <translation>Show the interface in English
English</translation>
    </message>
    <message>
        <source>改变窗口大小</source>
        <translation>Change the window size</translation>
    </message>
    <message>
        <source>改变窗口位置</source>
        <translation>Change the window position</translation>
    </message>
    <message>
        <source>将窗口缩小成图标</source>
        <translation>Reduce the window to an icon</translation>
    </message>
    <message>
        <source>把窗口放大到最大尺寸</source>
        <translation>Enlarge the window to full size</translation>
    </message>
    <message>
        <source>切换到下一个文档窗口</source>
        <translation>Switch to the next document window</translation>
    </message>
    <message>
        <source>切换到先前的文档窗口</source>
        <translation>Switch to the previous document window</translation>
    </message>
    <message>
        <source>关闭活动的窗口并提示保存所有文档</source>
        <translation>Close the active window and prompt to save the documents</translation>
    </message>
    <message>
        <source>把窗口恢复到正常大小</source>
        <translation>Restore the window to normal size</translation>
    </message>
    <message>
        <source>激活任务表</source>
        <translation>Activate the task list</translation>
    </message>
    <message>
        <source>关闭打印预览模式
取消预阅</source>
        <translation>Close print preview
Close Preview</translation>
    </message>
    <message>
        <source>(%1, %2)  原图 %3</source>
        <translation>(%1, %2)  source %3</translation>
    </message>
    <message>
        <source>直方图线性压缩 %1-%2→%3-%4</source>
        <translation>Histogram linear compression %1-%2→%3-%4</translation>
    </message>
    <message>
        <source>拉普拉斯4邻模板锐化 a=%1</source>
        <translation>Laplacian 4-neighbour sharpening a=%1</translation>
    </message>
    <message>
        <source>拉普拉斯8邻模板锐化 a=%1</source>
        <translation>Laplacian 8-neighbour sharpening a=%1</translation>
    </message>
    <message>
        <source>拉普拉斯8邻模板加权锐化 a=%1</source>
        <translation>Laplacian weighted 8-neighbour sharpening a=%1</translation>
    </message>
    <message>
        <source>平滑_加权平均法 a=1/%1</source>
        <translation>Smoothing: weighted average a=1/%1</translation>
    </message>
    <message>
        <source>平滑_中值滤波(十字窗) %1*%2</source>
        <translation>Smoothing: median (cross window) %1*%2</translation>
    </message>
    <message>
        <source>直方图自动线性拉伸 %1%</source>
        <translation>Histogram automatic linear stretch %1%</translation>
    </message>
    <message>
        <source>直方图自动阈值线性拉伸%1%</source>
        <translation>Histogram automatic stretch, %1% cut</translation>
    </message>
    <message>
        <source>浅色部分 T=%1</source>
        <translation>Light part T=%1</translation>
    </message>
    <message>
        <source>深色部分 T=%1</source>
        <translation>Dark part T=%1</translation>
    </message>
    <message>
        <source>Roberts 梯度勾勒边界 T=%1</source>
        <translation>Roberts gradient edges T=%1</translation>
    </message>
    <message>
        <source>曲面拟合法勾勒边界 T=%1</source>
        <translation>Surface-fit edges T=%1</translation>
    </message>
    <message>
        <source>Prewitt 算子勾勒边界 T=%1</source>
        <translation>Prewitt edges T=%1</translation>
    </message>
    <message>
        <source>Sobel 算子勾勒边界 T=%1</source>
        <translation>Sobel edges T=%1</translation>
    </message>
    <message>
        <source>区域生长法 T=%1</source>
        <translation>Region growing T=%1</translation>
    </message>
    <message>
        <source>过左上角的直线θ幅值 T=%1</source>
        <translation>Lines through the top-left corner: θ strength T=%1</translation>
    </message>
    <message>
        <source>过左上角直线分布图像 T=%1</source>
        <translation>Lines through the top-left corner T=%1</translation>
    </message>
    <message>
        <source>勾勒垂直边界 T=%1</source>
        <translation>Vertical edges T=%1</translation>
    </message>
    <message>
        <source>勾勒水平边界 T=%1</source>
        <translation>Horizontal edges T=%1</translation>
    </message>
    <message>
        <source>平滑_改进门限法 T=%1</source>
        <translation>Smoothing: threshold average T=%1</translation>
    </message>
    <message>
        <source>平滑_中值滤波(矩形窗) %1*%2</source>
        <translation>Smoothing: median (rectangle window) %1*%2</translation>
    </message>
    <message>
        <source>关于 (&amp;A)...	F1</source>
        <translation>&amp;About...	F1</translation>
    </message>
    <message>
        <source>数字图像处理试验 %1</source>
        <translation>Digital Image Processing Lab – %1</translation>
    </message>
    <message>
        <source>不是普通文件（可能是管道、设备或文件夹）</source>
        <translation>not a regular file (perhaps a pipe, a device or a folder)</translation>
    </message>
    <message>
        <source>符号链接成环，无法确定要写入的文件</source>
        <translation>the symbolic links form a loop, so the file to write cannot be found</translation>
    </message>
    <message>
        <source>这是指向不存在的文件的符号链接</source>
        <translation>it is a symbolic link to a file that does not exist</translation>
    </message>
    <message>
        <source>它已存在，但不是普通文件（可能是设备、管道或文件夹）</source>
        <translation>it exists but is not a regular file (perhaps a device, a pipe or a folder)</translation>
    </message>
    <message>
        <source>这是只读文件</source>
        <translation>it is a read-only file</translation>
    </message>
    <message>
        <source>输出文件只能以只写方式打开一次</source>
        <translation>the output file can be opened only once, for writing only</translation>
    </message>
    <message>
        <source>输出文件没有打开</source>
        <translation>the output file is not open</translation>
    </message>
    <message>
        <source>%1 是只读文件。
仍要替换它吗？</source>
        <translation>%1 is a read-only file.
Replace it anyway?</translation>
    </message>
    <message>
        <source>图像宽 %1 像素，超过了输出图像一行能容纳的 %2 像素</source>
        <translation>the picture is %1 pixels wide, more than the %2 pixels a row of the output can hold</translation>
    </message>
    <message>
        <source>图像为 %1 x %2 像素，PNG 编码器只接受边长不超过 %3 像素的图像</source>
        <translation>the picture is %1 x %2 pixels; the PNG encoder takes pictures of at most %3 pixels a side</translation>
    </message>
    <message>
        <source>图像为 %1 x %2 像素，BMP 文件将有 %3 字节，超过了 BMP 文件的上限 2 GiB</source>
        <translation>the picture is %1 x %2 pixels; its BMP file would have %3 bytes, more than the 2 GiB a BMP file can hold</translation>
    </message>
    <message>
        <source>放大(&amp;I)	Ctrl+=</source>
        <translation>Zoom &amp;in	Ctrl+=</translation>
    </message>
    <message>
        <source>缩小(&amp;O)	Ctrl+-</source>
        <translation>Zoom &amp;out	Ctrl+-</translation>
    </message>
    <message>
        <source>实际大小(&amp;A)	Ctrl+0</source>
        <translation>&amp;Actual size	Ctrl+0</translation>
    </message>
    <message>
        <source>适应窗口(&amp;F)	Ctrl+9</source>
        <translation>&amp;Fit to window	Ctrl+9</translation>
    </message>
    <message>
        <source>放大视图，看清每个像素
放大</source>
        <translation>Magnify the view to see every pixel
Zoom in</translation>
    </message>
    <message>
        <source>缩小视图，看到更多画面
缩小</source>
        <translation>Reduce the view to see more of the picture
Zoom out</translation>
    </message>
    <message>
        <source>按实际大小显示，一个像素对一个屏幕点
实际大小</source>
        <translation>Show at actual size, one pixel to one screen point
Actual size</translation>
    </message>
    <message>
        <source>缩放到四个窗格正好放进窗口
适应窗口</source>
        <translation>Zoom so that the four panes just fit the window
Fit to window</translation>
    </message>
    <message>
        <source>缩放 %1%</source>
        <translation>Zoom %1%</translation>
    </message>
    <message>
        <source>参数面板(&amp;P)</source>
        <translation>&amp;Parameters Panel</translation>
    </message>
    <message>
        <source>显示或隐藏参数面板：选择命令的参数并预览结果
参数面板</source>
        <translation>Show or hide the parameters panel: choose a command's parameters and preview the result
Parameters Panel</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>默认 %1</source>
        <translation>default %1</translation>
    </message>
    <message>
        <source>这个命令没有参数。</source>
        <translation>This command has no parameters.</translation>
    </message>
    <message>
        <source>%1：%2 至 %3，默认 %4</source>
        <translation>%1: %2 to %3, default %4</translation>
    </message>
    <message>
        <source>这个命令改写原图，不预览；按“应用”执行。</source>
        <translation>This command rewrites the picture itself and is not previewed; press Apply to run it.</translation>
    </message>
    <message>
        <source>打开一幅位图后，改变数值即可看到结果。</source>
        <translation>Open a bitmap, then change a value to see the result.</translation>
    </message>
</context>
</TS>
